// The keys every host turns into console codes, in one table: by the key's
// USB HID usage (the position on the keyboard, which SDL's scancodes are),
// by the DOM's KeyboardEvent.code, and by the headless key script's name;
// and the one set of rules by which the window host and the page host turn
// a key press into console bytes (translateKey). Internal to graphics/.
#pragma once

#include <cstdint>
#include <string_view>

namespace dos::detail {

struct NamedKey {
    const char* scriptName;  // "<name>" in a key script, or nullptr
    uint16_t usbUsage;       // 0 where no physical key has only this meaning
    const char* domCode;     // KeyboardEvent.code, or nullptr
    uint8_t code;            // character code, or scan code after 0
    bool extended;           // sent as 0, then code
};

inline constexpr NamedKey namedKeys[] = {
    {"<enter>", 0x28, "Enter", 13, false},
    {nullptr, 0x58, "NumpadEnter", 13, false},
    {"<bs>", 0x2A, "Backspace", 8, false},
    {"<tab>", 0x2B, "Tab", 9, false},
    {"<esc>", 0x29, "Escape", 27, false},
    {"<space>", 0, nullptr, ' ', false},  // typed as text by the window and page hosts
    {"<up>", 0x52, "ArrowUp", 0x48, true},
    {"<down>", 0x51, "ArrowDown", 0x50, true},
    {"<left>", 0x50, "ArrowLeft", 0x4B, true},
    {"<right>", 0x4F, "ArrowRight", 0x4D, true},
    {"<home>", 0x4A, "Home", 0x47, true},
    {"<end>", 0x4D, "End", 0x4F, true},
    {"<pgup>", 0x4B, "PageUp", 0x49, true},
    {"<pgdn>", 0x4E, "PageDown", 0x51, true},
    {"<ins>", 0x49, "Insert", 0x52, true},
    {"<del>", 0x4C, "Delete", 0x53, true},
    {"<f1>", 0x3A, "F1", 0x3B, true},
    {"<f2>", 0x3B, "F2", 0x3C, true},
    {"<f3>", 0x3C, "F3", 0x3D, true},
    {"<f4>", 0x3D, "F4", 0x3E, true},
    {"<f5>", 0x3E, "F5", 0x3F, true},
    {"<f6>", 0x3F, "F6", 0x40, true},
    {"<f7>", 0x40, "F7", 0x41, true},
    {"<f8>", 0x41, "F8", 0x42, true},
    {"<f9>", 0x42, "F9", 0x43, true},
    {"<f10>", 0x43, "F10", 0x44, true},
    {"<f11>", 0x44, "F11", 0x85, true},
    {"<f12>", 0x45, "F12", 0x86, true},
};

// Shift+Tab is the extended key 0, 0x0F.
inline constexpr uint8_t shiftTabScanCode = 0x0F;

// Alt+letter is the extended key 0 and the letter key's scan code, by
// position: A to Z.
inline constexpr uint8_t altLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
// USB HID usages of the letter keys A to Z follow each other from here.
inline constexpr uint16_t usbUsageA = 0x04;

// A key by its position, as the window host (USB HID usage) or the page
// host (KeyboardEvent.code) names it: its entry in namedKeys, or nullptr; and
// the letter key it is, 0 for A to 25 for Z, or -1.
struct KeyPosition {
    const NamedKey* named = nullptr;
    int letter = -1;
};
KeyPosition keyAtUsbUsage(uint16_t usage);
KeyPosition keyAtDomCode(std::string_view code);

// One key press, as either host sees it.
struct PressedKey {
    KeyPosition position;
    bool alt = false;    // an Alt key is held
    bool altGr = false;  // the Alt held may be AltGr, which types text (the right Alt)
    bool ctrl = false;
    bool shift = false;
    // The character the keyboard layout gives the key, or -1: the window
    // host's key symbol, the page host's KeyboardEvent.key.
    long character = -1;
};

// What a press does. In this order:
//  - Alt (AltGr too) with Enter or keypad Enter toggles full screen; the
//    program gets nothing.
//  - Alt (not AltGr) with a letter key, without Ctrl, is 0 then the letter's
//    scan code, by position: layouts do not move it.
//  - Shift+Tab is 0, shiftTabScanCode.
//  - A key of the table by position is its code (0 first when extended).
//  - Ctrl with a letter, without Alt, is the control code of the layout's
//    letter (1 for A to 26 for Z).
//  - Anything else types the layout's character (as CP437, dropped if the
//    code page lacks it), unless Ctrl without Alt, or Alt (not AltGr)
//    without Ctrl, is held: then nothing.
struct KeyTranslation {
    uint8_t bytes[2] = {};
    int count = 0;            // console bytes to push, 0 to 2
    bool fullscreen = false;  // Alt+Enter: toggle full screen (not on a repeat)
    bool typesText = false;   // the press's character is typed
};
KeyTranslation translateKey(const PressedKey& press);

}  // namespace dos::detail
