// The headless host's key scripts: the keys a run types, as the headless
// variants' --keys option and the tests give them. Tokens are separated by
// blanks: "<name>" is a named key of the key table, "#N" one byte (decimal
// or 0x hexadecimal), "@frame=N" and "@ms=N" release the keys after them
// once N refreshes have been presented or at N ms of virtual time,
// "<move=X,Y>", "<press>", "<release>" (the left button; "<press=right>",
// "<release=middle>", ...) and "<click=X,Y>" (a move, a press and a
// release of the left button) are done with the mouse when their keys are
// released, and any other token is typed as its bytes.
#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include <orvex/headless.h>
#include "graphics/internal/key_table.h"

namespace dos::headless {

bool parseNumber(std::string_view text, uint64_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::string printableText(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

namespace {

// Keys a timing token introduces, gathered until the next timing token.
struct PendingGroup {
    enum Timing { immediate, atTime, afterFrames } timing = immediate;
    uint64_t value = 0;
    std::string bytes;
    std::vector<MouseAction> mouse;
};

void queueGroup(const PendingGroup& g) {
    if (!g.mouse.empty()) {
        switch (g.timing) {
        case PendingGroup::immediate: queueMouse(g.mouse); break;
        case PendingGroup::atTime: queueMouseAt(std::chrono::milliseconds(g.value), g.mouse); break;
        case PendingGroup::afterFrames: queueMouseAfterFrames(g.value, g.mouse); break;
        }
    }
    if (g.bytes.empty()) return;
    switch (g.timing) {
    case PendingGroup::immediate: queueKeys(g.bytes); break;
    case PendingGroup::atTime: queueKeysAt(std::chrono::milliseconds(g.value), g.bytes); break;
    case PendingGroup::afterFrames: queueKeysAfterFrames(g.value, g.bytes); break;
    }
}

// "X,Y" in driver coordinates.
bool parsePoint(std::string_view text, MouseAction& m) {
    const size_t comma = text.find(',');
    uint64_t x = 0, y = 0;
    if (comma == std::string_view::npos || !parseNumber(text.substr(0, comma), x) ||
        !parseNumber(text.substr(comma + 1), y) || x > 639 || y > 479)
        return false;
    m.x = uint16_t(x);
    m.y = uint16_t(y);
    return true;
}

// A mouse token ("<move=X,Y>", "<press>", "<release=right>", "<click=X,Y>")
// into the group's actions; false if the token is none.
bool parseMouseToken(std::string_view token, PendingGroup& group, std::string& error) {
    if (token.size() < 3 || token.back() != '>') return false;
    std::string_view name = token.substr(1, token.size() - 2), argument;
    const size_t equals = name.find('=');
    if (equals != std::string_view::npos) {
        argument = name.substr(equals + 1);
        name = name.substr(0, equals);
    }
    constexpr std::string_view buttons[] = {"left", "right", "middle"};
    MouseAction m;
    if (name == "move" || name == "click") {
        if (!parsePoint(argument, m)) {
            error = "bad point in '" + printableText(token) + "' (want X,Y with X 0 to 639 and Y 0 to 479)";
            return true;
        }
        group.mouse.push_back(m);
        if (name == "click") {
            group.mouse.push_back({MouseAction::press, m.x, m.y, 0});
            group.mouse.push_back({MouseAction::release, m.x, m.y, 0});
        }
        return true;
    }
    if (name != "press" && name != "release") return false;
    m.kind = name == "press" ? MouseAction::press : MouseAction::release;
    if (equals != std::string_view::npos) {
        const auto* found = std::find(std::begin(buttons), std::end(buttons), argument);
        if (found == std::end(buttons)) {
            error = "bad button in '" + printableText(token) + "' (want left, right or middle)";
            return true;
        }
        m.button = uint8_t(found - std::begin(buttons));
    }
    group.mouse.push_back(m);
    return true;
}

bool parseToken(std::string_view token, PendingGroup& group, std::vector<PendingGroup>& groups,
                std::string& error) {
    if (token.front() == '<') {
        if (parseMouseToken(token, group, error)) return error.empty();
        for (const detail::NamedKey& k : detail::namedKeys)
            if (k.scriptName && token == k.scriptName) {
                if (k.extended) group.bytes.push_back('\0');
                group.bytes.push_back(static_cast<char>(k.code));
                return true;
            }
        error = "unknown key name '" + printableText(token) + "'";
        return false;
    }
    if (token.front() == '#') {
        uint64_t v = 0;
        if (!parseNumber(token.substr(1), v) || v > 255) {
            error = "bad byte '" + printableText(token) + "' (want #0 to #255 or #0x0 to #0xff)";
            return false;
        }
        group.bytes.push_back(static_cast<char>(v));
        return true;
    }
    if (token.front() == '@') {
        PendingGroup next;
        uint64_t v = 0;
        if (token.starts_with("@frame=") && parseNumber(token.substr(7), v)) {
            next.timing = PendingGroup::afterFrames;
        } else if (token.starts_with("@ms=") && parseNumber(token.substr(4), v) && v <= maxVirtualMilliseconds) {
            next.timing = PendingGroup::atTime;
        } else {
            error = "bad timing '" + printableText(token) + "' (want @frame=N with N up to " +
                    std::to_string(std::numeric_limits<uint64_t>::max()) + " or @ms=N with N up to " +
                    std::to_string(maxVirtualMilliseconds) + ")";
            return false;
        }
        next.value = v;
        groups.push_back(std::move(group));
        group = std::move(next);
        return true;
    }
    group.bytes.append(token);
    return true;
}

}  // namespace

bool queueScript(std::string_view script, std::string& error) {
    std::vector<PendingGroup> groups;
    PendingGroup group;
    size_t pos = 0;
    while (pos < script.size()) {
        const char* blanks = " \t\r\n\f\v";
        size_t start = script.find_first_not_of(blanks, pos);
        if (start == std::string_view::npos) break;
        size_t end = script.find_first_of(blanks, start);
        if (end == std::string_view::npos) end = script.size();
        if (!parseToken(script.substr(start, end - start), group, groups, error)) return false;
        pos = end;
    }
    groups.push_back(std::move(group));
    for (const PendingGroup& g : groups) queueGroup(g);
    return true;
}

}  // namespace dos::headless
