// The key rules the window host and the page host share: keys found by
// position (USB HID usage for the window, KeyboardEvent.code for the page),
// then turned into console bytes, full screen or typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <orvex/headless.h>
#include <orvex/keyboard.h>
#include "graphics/internal/key_table.h"

namespace {

using dos::detail::KeyPosition;
using dos::detail::KeyTranslation;
using dos::detail::PressedKey;

// Checks that a key press becomes the right console bytes, a full-screen request or typed text,
// whichever host reported it. A key is first looked up by USB usage or by DOM code, and the
// position found goes into a PressedKey with its modifiers and character, which translateKey turns
// into a KeyTranslation. Running both lookups through the same expectations keeps the two hosts in
// step. The last test also sends each named key through the headless script queue and reads it
// back with kbhit and getch. This helper copies just the first count bytes, the ones the
// translation declares valid.
std::vector<int> bytesOf(const KeyTranslation& t) { return std::vector<int>(t.bytes, t.bytes + t.count); }

// The same press found by each host's name for the key.
struct Position {
    uint16_t usbUsage;
    const char* domCode;
};

// Both lookups are returned so that callers loop over them with one set of expectations. The DOM
// code is a plain pointer, so the string behind it must outlive this call.
std::vector<KeyPosition> positions(Position p) {
    return {dos::detail::keyAtUsbUsage(p.usbUsage), dos::detail::keyAtDomCode(p.domCode)};
}

TEST(KeyTranslation, KeypadKeys) {
    // Keypad Enter is Enter; the other keypad keys type what the layout
    // gives them (a digit or a sign with Num Lock).
    struct Case {
        Position key;
        std::vector<int> bytes;
        // True with an empty byte list means the key yields no bytes of its own and the host's
        // text input is to supply them.
        bool typesText;
    };
    const Case cases[] = {
        {{0x58, "NumpadEnter"}, {13}, false}, {{0x28, "Enter"}, {13}, false},
        {{0x54, "NumpadDivide"}, {}, true},   {{0x55, "NumpadMultiply"}, {}, true},
        {{0x56, "NumpadSubtract"}, {}, true}, {{0x57, "NumpadAdd"}, {}, true},
        {{0x59, "Numpad1"}, {}, true},        {{0x5D, "Numpad5"}, {}, true},
        {{0x62, "Numpad0"}, {}, true},        {{0x63, "NumpadDecimal"}, {}, true},
    };
    for (const Case& c : cases)
        for (const KeyPosition& at : positions(c.key)) {
            SCOPED_TRACE(c.key.domCode);
            // No modifier or character is given, so the answer here rests on the position alone.
            const KeyTranslation t = dos::detail::translateKey(PressedKey{.position = at});
            EXPECT_EQ(bytesOf(t), c.bytes);
            EXPECT_EQ(t.typesText, c.typesText);
            EXPECT_FALSE(t.fullscreen);
        }
}

TEST(KeyTranslation, AltWithEachLetterIsZeroThenItsScanCode) {
    // In order from A to Z, while the codes themselves follow the keyboard's rows: Q, W, E and R
    // are 0x10 to 0x13. Index 16 is Q, so Alt+Q must give 0 then 0x10.
    const int scanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                               0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i) {
        const std::string code = std::string("Key") + char('A' + i);
        // USB usages for letters run in alphabetical order from 0x04, so i = 16 gives 0x14 and
        // "KeyQ", the same key by both names.
        for (const KeyPosition& at : positions({uint16_t(0x04 + i), code.c_str()})) {
            SCOPED_TRACE(code);
            // The letter is an index from 0 for A, not a character.
            EXPECT_EQ(at.letter, i);
            const KeyTranslation t = dos::detail::translateKey(PressedKey{.position = at, .alt = true});
            EXPECT_EQ(bytesOf(t), (std::vector<int>{0, scanCodes[i]}));
            EXPECT_FALSE(t.typesText) << "the letter is not typed as well";
        }
    }
}

TEST(KeyTranslation, ModifiersDecideBetweenBytesFullScreenAndText) {
    const KeyPosition q = dos::detail::keyAtUsbUsage(0x14), tab = dos::detail::keyAtDomCode("Tab"),
                      enter = dos::detail::keyAtDomCode("Enter"), keypadEnter = dos::detail::keyAtUsbUsage(0x58),
                      up = dos::detail::keyAtDomCode("ArrowUp"), digit = dos::detail::keyAtDomCode("Digit1");
    struct Case {
        const char* what;
        PressedKey press;
        std::vector<int> bytes;
        // Both may be false with no bytes, which means the press is dropped, as for Ctrl or Alt
        // with a digit.
        bool fullscreen, typesText;
    };
    // Ctrl goes by the character the layout gives, not by the position: the Q key producing 'a'
    // gives 1, and 'Z' gives 26 just as 'z' would by its place in the alphabet. AltGr, or Ctrl and
    // Alt together, marks a letter as text, so '@' can still be typed on layouts that need it.
    // Enter is different: Alt makes it full screen even when AltGr is set.
    const Case cases[] = {
        {"a letter alone", {.position = q, .character = 'q'}, {}, false, true},
        {"AltGr with a letter types text", {.position = q, .alt = true, .altGr = true, .character = '@'}, {}, false,
         true},
        {"Ctrl+Alt with a letter types text", {.position = q, .alt = true, .ctrl = true, .character = '@'}, {}, false,
         true},
        {"Ctrl with the layout's letter", {.position = q, .ctrl = true, .character = 'a'}, {1}, false, false},
        {"Ctrl+Shift with the layout's letter", {.position = q, .ctrl = true, .shift = true, .character = 'Z'}, {26},
         false, false},
        {"Ctrl with a digit is nothing", {.position = digit, .ctrl = true, .character = '1'}, {}, false, false},
        {"Alt with a digit is nothing", {.position = digit, .alt = true, .character = '1'}, {}, false, false},
        {"Alt+Enter is full screen", {.position = enter, .alt = true}, {}, true, false},
        {"Alt+keypad Enter is full screen", {.position = keypadEnter, .alt = true}, {}, true, false},
        {"AltGr+Enter is full screen", {.position = enter, .alt = true, .altGr = true}, {}, true, false},
        {"Ctrl+Enter is Enter", {.position = enter, .ctrl = true}, {13}, false, false},
        {"Shift+Tab", {.position = tab, .shift = true}, {0, 0x0F}, false, false},
        {"Tab", {.position = tab}, {9}, false, false},
        {"an extended key", {.position = up, .shift = true}, {0, 0x48}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyTranslation t = dos::detail::translateKey(c.press);
        // All three results are compared for each press, so a key that gives its bytes and also
        // types text, which would enter it twice, fails.
        EXPECT_EQ(bytesOf(t), c.bytes);
        EXPECT_EQ(t.fullscreen, c.fullscreen);
        EXPECT_EQ(t.typesText, c.typesText);
    }
}

// Every key of the table, found by each host's name for it and typed by
// the key script's, gives the PC's codes: these are the keyboard's facts,
// written out here rather than read from the table under test.
TEST(KeyTranslation, EachKeyGivesThePcCodesInEveryHost) {
    struct Case {
        const char* script;
        Position key;
        std::vector<int> bytes;
    };
    // Plain keys give one byte, extended ones 0 and then a scan code. The USB usages of F1 to F12
    // are consecutive, but the scan codes are not: F10 is 0x44 and F11 jumps to 0x85, so the codes
    // cannot be worked out by adding to F1.
    const Case cases[] = {
        {"<enter>", {0x28, "Enter"}, {13}},        {"<bs>", {0x2A, "Backspace"}, {8}},
        {"<tab>", {0x2B, "Tab"}, {9}},             {"<esc>", {0x29, "Escape"}, {27}},
        {"<up>", {0x52, "ArrowUp"}, {0, 0x48}},    {"<down>", {0x51, "ArrowDown"}, {0, 0x50}},
        {"<left>", {0x50, "ArrowLeft"}, {0, 0x4B}}, {"<right>", {0x4F, "ArrowRight"}, {0, 0x4D}},
        {"<home>", {0x4A, "Home"}, {0, 0x47}},     {"<end>", {0x4D, "End"}, {0, 0x4F}},
        {"<pgup>", {0x4B, "PageUp"}, {0, 0x49}},   {"<pgdn>", {0x4E, "PageDown"}, {0, 0x51}},
        {"<ins>", {0x49, "Insert"}, {0, 0x52}},    {"<del>", {0x4C, "Delete"}, {0, 0x53}},
        {"<f1>", {0x3A, "F1"}, {0, 0x3B}},         {"<f2>", {0x3B, "F2"}, {0, 0x3C}},
        {"<f3>", {0x3C, "F3"}, {0, 0x3D}},         {"<f4>", {0x3D, "F4"}, {0, 0x3E}},
        {"<f5>", {0x3E, "F5"}, {0, 0x3F}},         {"<f6>", {0x3F, "F6"}, {0, 0x40}},
        {"<f7>", {0x40, "F7"}, {0, 0x41}},         {"<f8>", {0x41, "F8"}, {0, 0x42}},
        {"<f9>", {0x42, "F9"}, {0, 0x43}},         {"<f10>", {0x43, "F10"}, {0, 0x44}},
        {"<f11>", {0x44, "F11"}, {0, 0x85}},       {"<f12>", {0x45, "F12"}, {0, 0x86}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        for (const KeyPosition& at : positions(c.key)) {
            // Stops the whole test when a lookup finds no named key, before the translation is
            // compared.
            ASSERT_NE(at.named, nullptr);
            EXPECT_EQ(bytesOf(dos::detail::translateKey(PressedKey{.position = at})), c.bytes);
        }
        dos::headless::reset();
        std::string error;
        // A script that is refused ends the test here with its message, rather than showing up as
        // missing bytes below.
        ASSERT_TRUE(dos::headless::queueScript(c.script, error)) << error;
        // Collects one byte for each getch call until kbhit reports none left, so "<up>" takes two
        // calls and gives 0, then 0x48. A surplus byte fails the comparison too.
        std::vector<int> typed;
        while (dos::kbhit()) typed.push_back(dos::getch());
        EXPECT_EQ(typed, c.bytes);
    }
}

}  // namespace
