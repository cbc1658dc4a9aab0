// The table of video modes.
#include "graphics/internal/video_modes.h"

#include "graphics/internal/adapter.h"

namespace dos::detail {
namespace {

// Text mode has 16 colours of foreground; the frame buffer is unused.
constexpr VideoMode modes[] = {
    {modeText80x25, 0, 0, 16, 0, 80, {25, 0}, 400},
    {modeEga320x200x16, 320, 200, 16, 4, 40, {25, 0}, 400},
    {modeEga640x200x16, 640, 200, 16, 4, 80, {25, 0}, 400},
    {modeEga640x350x16, 640, 350, 16, 4, 80, {25, 43}, 400},
    {modeVga640x480x2, 640, 480, 2, 1, 80, {30, 60}, 480},
    {modeVga640x480x16, 640, 480, 16, 4, 80, {30, 60}, 480},
    {modeVga320x200x256, 320, 200, 256, 8, 40, {25, 0}, 400},
};

}  // namespace

const VideoMode* findVideoMode(int16_t mode) {
    // The mode at start has no row of its own in the table, so it is looked up as text.
    if (mode == modeAtStart) mode = modeText80x25;
    for (const VideoMode& m : modes)
        if (m.mode == mode) return &m;
    return nullptr;
}

const VideoMode& currentVideoMode() {
    const VideoMode* m = findVideoMode(adapter().mode);
    // A mode the table lacks falls back to the first entry, so text must stay first in modes.
    return m ? *m : modes[0];
}

int graphicsCellHeight() {
    const Adapter& a = adapter();
    // A row count of 0 or less counts as 25, which also keeps the division below from dividing by
    // zero.
    const int rows = a.drawing.textRows > 0 ? a.drawing.textRows : 25;
    // Whole-number division: 350 lines in 43 rows give 8, with 6 lines left over.
    return a.height > 0 ? a.height / rows : 16;
}

}  // namespace dos::detail
