// The emblem and the key wait: a wireframe emblem (square, hexagon,
// triangle) that turns, shrinks and mirrors in the screen's empty panels.
// Every key appgen reads comes through waitKey, which draws its frames until
// a key is waiting, then hands the caller back its pen and colour.
//
// The animation state is single precision and rounded at every assignment;
// every step is computed in double precision (floats are widened before any
// arithmetic), so the path of the emblem is the same on every machine.
#include <cmath>
#include <limits>

#include "appgen.h"
#include "screen_layout.h"
#include <orvex/keyboard.h>
#include <orvex/library.h>

using namespace dos;

EmblemState emblemState;

namespace {

constexpr double unbounded = std::numeric_limits<double>::infinity();

// ---- The model, in a 640x480 window space centred on (319, 239) ----------

// The window space each panel's viewport is mapped to.
constexpr double modelRight = 639.0;
constexpr double modelBottom = 479.0;

struct ModelPoint {
    double x, y;
};

constexpr ModelPoint squareModel[] = {{219, 139}, {219, 339}, {419, 339}, {419, 139}};
constexpr ModelPoint hexagonModel[] = {{269, 209}, {319, 179}, {369, 209},
                                       {369, 269}, {319, 299}, {269, 269}};
constexpr ModelPoint triangleModel[] = {{319, 59}, {479, 319}, {179, 319}};

struct EmblemShape {
    const ModelPoint* model;
    int16_t vertexCount;
    int16_t colour;
    bool turnsWithSpin;  // turned by spin x angle; otherwise by -angle
    double shownFrom;    // the shape shows once angle reaches this
};

// In drawing order: a later shape covers an earlier one where they cross.
constexpr EmblemShape shapes[] = {
    {squareModel, 4, squareColour, true, 0.0},
    {hexagonModel, 6, hexagonColour, false, 5.0},
    {triangleModel, 3, triangleColour, false, 10.0},
};
constexpr int shapeCount = sizeof shapes / sizeof shapes[0];
constexpr int vertexTotal = 4 + 6 + 3;

constexpr ModelPoint orbitCentre{319, 239};
constexpr ModelPoint orbitPoint{280, 200};

constexpr double angleStep = 0.05;
constexpr double angleCycle = 120.0;
constexpr double wanderFrom = 30.0;
constexpr uint32_t frameHoldCount = 30000;

// ---- Scale and spin rules: each tests angle alone, bounds inclusive -------

struct ScaleRule {
    double from, to;
    double stepX, stepY;  // a step of 0 leaves the factor as it is
};

constexpr ScaleRule scaleRules[] = {
    {-unbounded, 10, -0.01, -0.01},
    {10, 20, +0.01, +0.01},
    {20, 30, -0.01, -0.01},
    {30, 40, +0.01, +0.01},
    {40, 50, -0.01, -0.01},
    {50, 60, +0.01, +0.01},
    {60, 70, -0.01, +0.01},
    {70, 80, +0.01, -0.01},
    {80, 90, -0.01, -0.01},
    {90, 100, +0.01, -0.01},
    {100, 110, -0.005, +0.005},
    {110, unbounded, -0.01, 0.0},
};

struct SpinRule {
    double from, to;
    int16_t spin;
};

// Applied in order once angle has reached wanderFrom; the last match wins.
constexpr SpinRule spinRules[] = {
    {-unbounded, unbounded, -1},
    {50, 60, +1},
    {60, 70, -1},
    {90, 100, +1},
};

// ---- Passes of each layout ----------------------------------------------------

constexpr int16_t upright = 0;
constexpr int16_t mirrored = 1;

// One drawing of the emblem in a panel (screen_layout.h), upright or mirrored.
struct Pass {
    const ScreenBox* panel;
    int16_t invert;
};

// What a frame of a layout draws, and then erases, in turn.
struct LayoutPasses {
    Pass draw[4];
    int16_t drawCount;
    Pass erase[4];
    int16_t eraseCount;
};

constexpr LayoutPasses menuPasses{
    {{&menuEmblemPanel, upright}}, 1,
    {{&menuEmblemPanel, upright}}, 1,
};
constexpr LayoutPasses formPasses{
    {{&upperFormEmblemPanel, mirrored}, {&upperFormEmblemPanel, upright},
     {&lowerFormEmblemPanel, mirrored}, {&lowerFormEmblemPanel, upright}}, 4,
    {{&upperFormEmblemPanel, mirrored}, {&upperFormEmblemPanel, upright},
     {&lowerFormEmblemPanel, upright}, {&lowerFormEmblemPanel, mirrored}}, 4,
};
constexpr LayoutPasses noPasses{{}, 0, {}, 0};

const LayoutPasses& passesOf(int16_t layout) {
    switch (layout) {
    case Menu: return menuPasses;
    case Form: return formPasses;
    default: return noPasses;
    }
}

// ---- One frame -------------------------------------------------------------

struct Vertex {
    float x, y;
};

Vertex transformed[vertexTotal];

// Turns the shape's model about the centre, then scales it about the centre.
void transformShape(const EmblemShape& shape, Vertex* out) {
    const EmblemState& e = emblemState;
    const double theta = shape.turnsWithSpin ? double(e.spin) * double(e.angle) : -double(e.angle);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double cx = e.centreX;
    const double cy = e.centreY;
    for (int k = 0; k < shape.vertexCount; ++k) {
        const ModelPoint& p = shape.model[k];
        const float rx = float(cx + c * (p.x - cx) - s * (p.y - cy));
        const float ry = float(cy + s * (p.x - cx) + c * (p.y - cy));
        out[k].x = float(cx + double(e.scaleX) * (double(rx) - cx));
        out[k].y = float(cy + double(e.scaleY) * (double(ry) - cy));
    }
}

void transformAll() {
    Vertex* out = transformed;
    for (const EmblemShape& shape : shapes) {
        transformShape(shape, out);
        out += shape.vertexCount;
    }
}

void drawPath(const Vertex* v, int16_t count) {
    _moveto_w(v[0].x, v[0].y);
    for (int k = 1; k < count; ++k) _lineto_w(v[k].x, v[k].y);
    _lineto_w(v[0].x, v[0].y);
}

// A draw pass colours each shown shape; an erase pass draws the same paths
// in the erase colour, which removes exactly the pixels the draw pass set.
void emblemPass(const Pass& pass, bool erase) {
    const ScreenBox& p = *pass.panel;
    _setviewport(p.x1, p.y1, p.x2, p.y2);
    _setwindow(pass.invert, 0.0, 0.0, modelRight, modelBottom);
    if (erase) _setcolor(eraseColour);
    const double angle = emblemState.angle;
    const Vertex* v = transformed;
    for (int i = 0; i < shapeCount; ++i) {
        const EmblemShape& shape = shapes[i];
        if (angle >= shape.shownFrom) {
            if (!erase) _setcolor(shape.colour);
            drawPath(v, shape.vertexCount);
        }
        v += shape.vertexCount;
    }
}

void applyScaleRules() {
    EmblemState& e = emblemState;
    const double angle = e.angle;
    for (const ScaleRule& rule : scaleRules) {
        if (angle < rule.from || angle > rule.to) continue;
        if (rule.stepX != 0.0) e.scaleX = float(double(e.scaleX) + rule.stepX);
        if (rule.stepY != 0.0) e.scaleY = float(double(e.scaleY) + rule.stepY);
    }
}

// The centre runs on a circle about the orbit centre at the emblem's own
// angular speed; the square's sense of turn follows the spin rules.
void applyWander() {
    EmblemState& e = emblemState;
    const double angle = e.angle;
    if (angle < wanderFrom) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = orbitPoint.x - orbitCentre.x;
    const double dy = orbitPoint.y - orbitCentre.y;
    e.centreX = float(orbitCentre.x + c * dx - s * dy);
    e.centreY = float(orbitCentre.y + s * dx + c * dy);
    for (const SpinRule& rule : spinRules)
        if (angle >= rule.from && angle <= rule.to) e.spin = rule.spin;
}

}  // namespace

void runEmblemFrame(int16_t layout) {
    EmblemState& e = emblemState;
    e.angle = float(double(e.angle) + angleStep);
    if (e.angle >= angleCycle) e = EmblemState{};
    transformAll();

    const LayoutPasses& passes = passesOf(layout);
    for (int i = 0; i < passes.drawCount; ++i) emblemPass(passes.draw[i], false);
    busyDelay(frameHoldCount);
    for (int i = 0; i < passes.eraseCount; ++i) emblemPass(passes.erase[i], true);

    applyScaleRules();
    applyWander();
}

int16_t waitKey(int16_t layout) {
    const PenPosition saved = _getcurrentposition();
    lastX = saved.x;
    lastY = saved.y;
    const int16_t savedColour = _getcolor();

    while (!kbhit()) runEmblemFrame(layout);

    _setviewport(wholeScreen.x1, wholeScreen.y1, wholeScreen.x2, wholeScreen.y2);
    _moveto(saved.x, saved.y);
    _setcolor(savedColour);
    return int16_t(getch() & 0xFF);
}
