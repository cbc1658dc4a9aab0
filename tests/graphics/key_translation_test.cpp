// The key rules the window host and the page host share: keys found by
// position (USB HID usage for the window, KeyboardEvent.code for the page),
// then turned into console bytes, full screen or typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/internal/key_table.h"

namespace {

using dos::detail::KeyPosition;
using dos::detail::KeyTranslation;
using dos::detail::PressedKey;

// Takes the first count entries of bytes, so whatever lies past count is not compared and a count
// of 0 gives an empty vector. Widening to int lets a case list plain numbers.
std::vector<int> bytesOf(const KeyTranslation& t) { return std::vector<int>(t.bytes, t.bytes + t.count); }

// The same press found by each host's name for the key.
struct Position {
    uint16_t usbUsage;
    const char* domCode;
};

// Looks the key up under both names, so a loop over the result tests the window's table and the
// page's table in turn. The two names must belong to the same physical key, or one of the rounds
// fails.
std::vector<KeyPosition> positions(Position p) {
    return {dos::detail::keyAtUsbUsage(p.usbUsage), dos::detail::keyAtDomCode(p.domCode)};
}

TEST(KeyTranslation, KeypadKeys) {
    // Keypad Enter is Enter; the other keypad keys type what the layout
    // gives them (a digit or a sign with Num Lock).
    struct Case {
        Position key;
        std::vector<int> bytes;
        // True means the key gives no bytes of its own and the host is to type the layout's text
        // instead.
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
            // No modifier and no character is given, so the result rests on the position alone.
            // That is how keypad Enter can be told from the keypad keys that type text.
            const KeyTranslation t = dos::detail::translateKey(PressedKey{.position = at});
            EXPECT_EQ(bytesOf(t), c.bytes);
            EXPECT_EQ(t.typesText, c.typesText);
            EXPECT_FALSE(t.fullscreen);
        }
}

TEST(KeyTranslation, AltWithEachLetterIsZeroThenItsScanCode) {
    // Indexed by letter, A to Z, but the values follow the rows of the keyboard: Q is 0x10 and W
    // 0x11, while A is 0x1E and S 0x1F. They cannot be worked out from the letter's place in the
    // alphabet.
    const int scanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                               0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int i = 0; i < 26; ++i) {
        const std::string code = std::string("Key") + char('A' + i);
        // USB usages do run in alphabetical order, from 0x04 for A to 0x04 + 25 = 0x1D for Z. The
        // string behind code.c_str() outlives the inner loop.
        for (const KeyPosition& at : positions({uint16_t(0x04 + i), code.c_str()})) {
            SCOPED_TRACE(code);
            EXPECT_EQ(at.letter, i);
            const KeyTranslation t = dos::detail::translateKey(PressedKey{.position = at, .alt = true});
            EXPECT_EQ(bytesOf(t), (std::vector<int>{0, scanCodes[i]}));
            EXPECT_FALSE(t.typesText) << "the letter is not typed as well";
        }
    }
}

TEST(KeyTranslation, ModifiersDecideBetweenBytesFullScreenAndText) {
    // Both lookups supply keys here. Usage 0x14 is 0x04 + 16, the Q.
    const KeyPosition q = dos::detail::keyAtUsbUsage(0x14), tab = dos::detail::keyAtDomCode("Tab"),
                      enter = dos::detail::keyAtDomCode("Enter"), keypadEnter = dos::detail::keyAtUsbUsage(0x58),
                      up = dos::detail::keyAtDomCode("ArrowUp"), digit = dos::detail::keyAtDomCode("Digit1");
    struct Case {
        const char* what;
        PressedKey press;
        std::vector<int> bytes;
        bool fullscreen, typesText;
    };
    // Ctrl goes by the character and Alt by the position: Q's position with the character 'a', as
    // on a French layout, gives 1, and 'Z' gives 26, so case does not matter. AltGr, or Ctrl and
    // Alt together, turns a letter back into text, yet Enter with AltGr still means full screen.
    // Empty bytes with both flags false mean that the press is dropped.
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
        // All three results are compared for each press, so a key that gave its bytes and was
        // typed as text too would fail.
        EXPECT_EQ(bytesOf(t), c.bytes);
        EXPECT_EQ(t.fullscreen, c.fullscreen);
        EXPECT_EQ(t.typesText, c.typesText);
    }
}

}  // namespace
