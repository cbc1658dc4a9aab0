// Editing one field: key scripts against the answers they leave, and the
// pixels and pen of typing, Backspace, phone groups and line breaks.
#include "support/form_page.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

// Each test gets a newly built fixture, but inside one test the screen, the answers and charEndX
// carry over from visit to visit, so the order of the scripts matters.
class FieldEntry : public FormScreen {};

// After a visit, the key queue must start with this byte: it shows the
// visit read exactly the keys it should.
constexpr char sentinel = 'Z';

struct EditCase {
    const char* what;
    FieldId field;
    // Stored before the visit, so a script that types nothing must leave it as it was.
    std::string old;
    // These keys must include whatever ends the visit: Enter, unless the field leaves by itself
    // because it is full, takes a single key, or gets '+', '=', '-' or handle's Esc.
    std::string keys;
    std::string answer;  // raw bytes; may hold code 0
    FieldExit exit;
};

// The explicit length keeps zero bytes: "\0H\r" passed as a plain C string would stop at its first
// byte and give an empty script.
std::string bytes(const char* s, size_t n) { return std::string(s, n); }

// In "1\b23" on age, the '1' replaces "77", Backspace brings the count back to 0, and '2' and '3'
// fill the two places, so the visit ends without Enter.
const EditCase editCases[] = {
    {"a full field leaves at once", FieldId::age, "", "12", "12", FieldExit::Forward},
    {"Backspace at count 0 keeps the old answer", FieldId::firstName, "Bob", "\b\r", "Bob", FieldExit::Forward},
    {"Backspace at count 0 in handle", FieldId::handle, "Bob", "\b\b\r", "Bob", FieldExit::Forward},
    {"two Backspaces after abc", FieldId::firstName, "", "abc\b\b\r", "a", FieldExit::Forward},
    {"Backspace down to empty, then retype", FieldId::age, "77", "1\b23", "23", FieldExit::Forward},
    {"Enter keeps an old answer", FieldId::firstName, "Bob", "\r", "Bob", FieldExit::Forward},
    {"the first character replaces an old answer", FieldId::firstName, "Bob", "x\r", "x", FieldExit::Forward},
    {"'+' leaves forward", FieldId::firstName, "", "ab+", "ab", FieldExit::Forward},
    {"'=' leaves forward", FieldId::firstName, "", "ab=", "ab", FieldExit::Forward},
    {"'-' leaves backward", FieldId::firstName, "", "ab-", "ab", FieldExit::Backward},
    {"Esc outside handle is a character", FieldId::firstName, "", "\x1b\r", "\x1b", FieldExit::Forward},
    {"Esc in handle abandons", FieldId::handle, "", "ab\x1b", "ab", FieldExit::Escape},
    {"an extended key types 0 and its scan code", FieldId::firstName, "", bytes("\0H\r", 3), bytes("\0H", 2),
     FieldExit::Forward},
    {"handle takes 10 of its 13 blanks", FieldId::handle, "", "abcdefghij", "abcdefghij", FieldExit::Forward},
    {"musicFormats keeps all 11", FieldId::musicFormats, "", "MOD S3M XMI", "MOD S3M XMI", FieldExit::Forward},
    {"vgaResolutions keeps all 17", FieldId::vgaResolutions, "", "320x200 640x480 X", "320x200 640x480 X",
     FieldExit::Forward},
    {"litLength takes 10 in 3 blanks", FieldId::litLength, "", "1234567890", "1234567890", FieldExit::Forward},
    {"a phone number of ten digits", FieldId::voiceNumber, "", "5551234567", "5551234567", FieldExit::Forward},
    {"one key answers a OneChar field", FieldId::runsBoard, "", "y", "y", FieldExit::Forward},
    {"Backspace is a OneChar answer", FieldId::runsBoard, "y", "\b", "\b", FieldExit::Forward},
    {"Esc is a OneChar answer", FieldId::demoExperience, "", "\x1b", "\x1b", FieldExit::Forward},
    {"a OneChar field takes code 0", FieldId::soundIntegration, "y", bytes("\0", 1), bytes("\0", 1),
     FieldExit::Forward},
    {"Enter keeps a OneChar answer", FieldId::callsLongDistance, "n", "\r", "n", FieldExit::Forward},
    {"'-' keeps a OneChar answer", FieldId::runsBoard, "n", "-", "n", FieldExit::Backward},
};

TEST_F(FieldEntry, KeyScripts) {
    for (const EditCase& c : editCases) {
        SCOPED_TRACE(c.what);
        const FieldSpec& f = fieldSpec(c.field);
        setAnswer(f, c.old);
        keys(c.keys + sentinel);
        EXPECT_EQ(editField(f), c.exit);
        // A OneChar answer is compared as a single byte, with no terminator expected after it.
        if (f.kind == FieldKind::OneChar) {
            EXPECT_EQ(*f.answer, c.answer[0]);
        } else {
            // One byte more than the answer is compared, so the terminator is checked too: "x"
            // typed over "Bob" must leave 'x', 0. Comparing by length also sees past a typed code
            // 0, where a C string would end.
            EXPECT_EQ(std::string(f.answer, c.answer.size() + 1), c.answer + '\0');
        }
        // Stops the test if the visit swallowed the sentinel, since getch would then have no key
        // to return. Reading the sentinel also empties the queue for the next case.
        ASSERT_TRUE(dos::kbhit());
        EXPECT_EQ(dos::getch(), sentinel) << "keys read past the end of the visit";
    }
}

// The input area of a field after a script, against the same characters
// drawn once at the field's start in colour 9.
void expectShows(const FieldSpec& f, const char* shown) {
    // The screen must be copied before the mode is set again, which clears it. Afterwards only the
    // reference text is on the screen, and the caller's next visit starts from that.
    std::vector<uint8_t> actual = screen();
    dos::_setvideomode(dos::modeVga640x480x16);
    // A field without a font of its own is drawn in the label font, which is put back below for
    // the visits that follow.
    dos::_setfont(f.font ? f.font : labelFont);
    drawText(f.x, f.y, 9, shown);
    dos::_setfont(labelFont);
    // Only the 15 rows of the first clear area are compared, so text on a later line of a
    // multi-line field is not covered.
    const ClearArea& a = f.clearAreas[0];
    EXPECT_EQ(differences(actual, screen(), a.x, a.y, a.right, a.y + 14), 0) << "showing \"" << shown << "\"";
}

TEST_F(FieldEntry, BackspaceLeavesThePenAfterTheLastCharacter) {
    const FieldSpec& f = fieldSpec(FieldId::firstName);
    keys("abc\b\b\r");
    editField(f);
    // charEndX[i] is the x where character i ends. With "abc" cut back to "a", the next character
    // must start at charEndX[0].
    EXPECT_EQ(dos::_getcurrentposition().x, charEndX[0]);
    EXPECT_EQ(dos::_getcurrentposition().y, 105);
    // The 'd' becomes the second character. The picture matches "ad" drawn in one go only if 'b'
    // and 'c' are gone and 'd' starts exactly where 'a' ends.
    keys("abc\b\bd\r");
    editField(f);
    EXPECT_EQ(std::string(firstName), "ad");
    expectShows(f, "ad");
}

// Backspace erases a character whole, descenders included: the letters
// reaching lowest, typed and erased again one by one, leave nothing, in
// either font and on a multi-line field's second line.
TEST_F(FieldEntry, BackspaceErasesDescenders) {
    const std::string descenders = "gjpqy";
    struct Case {
        FieldId field;
        std::string before;  // typed first and kept
        int16_t y;           // the line the descenders are typed on
    };
    const Case cases[] = {
        {FieldId::firstName, "", 105},
        {FieldId::inetAddress, "", 85},
        {FieldId::literaryStyle, std::string(18, 'i'), 336},
    };
    for (const Case& c : cases) {
        const FieldSpec& f = fieldSpec(c.field);
        SCOPED_TRACE(f.name);
        keys(c.before + descenders + std::string(descenders.size(), '\b') + "\r");
        editField(f);
        EXPECT_EQ(std::string(f.answer), c.before);
        // Counts from the top of the typed line to the bottom of the screen, so the kept
        // characters on the line above stay out of it.
        EXPECT_EQ(countLit(0, c.y, 639, 479), 0);
        for (char d : descenders) {
            // Erasing a neighbour can also wipe a letter's remains, so each letter is repeated
            // alone.
            SCOPED_TRACE(d);
            keys(c.before + d + "\b\r");
            editField(f);
            EXPECT_EQ(countLit(0, c.y, 639, 479), 0);
        }
    }
}

TEST_F(FieldEntry, FirstCharacterBlanksAnOldAnswer) {
    const FieldSpec& f = fieldSpec(FieldId::firstName);
    setAnswer(f, "Bobby");
    drawText(f.x, f.y, 9, "Bobby");
    keys("\r");
    editField(f);
    // This also leaves "Bobby" freshly drawn on the screen, as the old answer that the 'x' below
    // has to blank.
    expectShows(f, "Bobby");
    keys("x\r");
    editField(f);
    expectShows(f, "x");
}

TEST_F(FieldEntry, InetAddressIsTypedInTheSmallFont) {
    const FieldSpec& f = fieldSpec(FieldId::inetAddress);
    dos::_setfont(smallFont);
    const int16_t smallWidth = dos::_getgtextextent("w");
    dos::_setfont(labelFont);
    const int16_t labelWidth = dos::_getgtextextent("w");
    // With equal widths the checks below could not tell which font was used.
    ASSERT_NE(smallWidth, labelWidth);

    // 33 characters fill the field, so no Enter is needed.
    keys(std::string(33, 'w'));
    EXPECT_EQ(editField(f), FieldExit::Forward);
    EXPECT_EQ(std::string(inetAddress), std::string(33, 'w'));
    EXPECT_EQ(charEndX[0], f.x + smallWidth);
    EXPECT_EQ(charEndX[32], f.x + 33 * smallWidth);
    EXPECT_EQ(dos::_getgtextextent("w"), labelWidth) << "the label font is back after the visit";
    expectShows(f, inetAddress);
}

// The second and third groups start at fixed x whatever the digits' widths;
// Backspace over a group's first digit erases across the brackets and then
// redraws the label.
TEST_F(FieldEntry, PhoneGroupsAndTemplateRedraw) {
    const FieldSpec& f = fieldSpec(FieldId::voiceNumber);
    const char label[] = "Voice Number(     )(    -      )";
    drawText(25, f.y, 4, label);
    keys("1111111111");
    editField(f);
    // The fourth digit starts at x 202 and the seventh at 249, wherever the digit before them
    // ended.
    EXPECT_EQ(charEndX[3], 202 + dos::_getgtextextent("1"));
    EXPECT_EQ(charEndX[6], 249 + dos::_getgtextextent("1"));

    // The '9' replaces the ten digits of the first visit. The fourth key, '1', opens the second
    // group, and Backspace takes the count back to 3, right at the group's edge.
    keys("9091\b\r");
    editField(f);
    EXPECT_EQ(std::string(voiceNumber), "909");
    EXPECT_EQ(dos::_getcurrentposition().x, 202) << "the pen moves to the group when a key is awaited";
    EXPECT_EQ(lastX, 202);
    std::vector<uint8_t> actual = screen();
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_setfont(labelFont);
    // The digits are drawn before the label, because the visit redraws the label last and its
    // pixels win where the two overlap.
    drawText(152, f.y, 9, "909");
    drawText(25, f.y, 4, label);
    EXPECT_EQ(differences(actual, screen(), 0, f.y - 5, 339, f.y + 19), 0);

    // The '5' must land where the erased '1' stood. In its cell a lit pixel may have the answer's
    // colour 9 or, where a bracket reaches in, the label's 4.
    keys("9091\b5\r");
    editField(f);
    EXPECT_EQ(std::string(voiceNumber), "9095");
    EXPECT_EQ(charEndX[3], 202 + dos::_getgtextextent("5"));
    for (int y = f.y; y <= f.y + 14; ++y)
        for (int x = 202; x < charEndX[3]; ++x)
            if (pixel(x, y) != 0) {
                EXPECT_TRUE(pixel(x, y) == 9 || pixel(x, y) == 4) << x << "," << y;
            }
}

struct LineCase {
    FieldId field;
    int count;  // characters typed; the last starts a line
    int16_t y;
};

// literaryStyle holds 18 characters on its first line and 32 on its second, so characters 19 and
// 51 start lines. distroReasons breaks after every 32, at 33, 65 and 97. A line starts at x 32.
TEST_F(FieldEntry, MultiLineFieldsBreakAtTheirLineStarts) {
    const LineCase cases[] = {
        {FieldId::literaryStyle, 19, 336}, {FieldId::literaryStyle, 51, 351},  {FieldId::distroReasons, 33, 415},
        {FieldId::distroReasons, 65, 430}, {FieldId::distroReasons, 97, 445},
    };
    const int16_t width = dos::_getgtextextent("m");
    for (const LineCase& c : cases) {
        const FieldSpec& f = fieldSpec(c.field);
        SCOPED_TRACE(f.name);
        SCOPED_TRACE(c.count);
        keys(std::string(size_t(c.count), 'm') + "\r");
        editField(f);
        EXPECT_EQ(charEndX[c.count - 1], 32 + width);
        EXPECT_EQ(lastY, c.y);
        EXPECT_EQ(std::string(f.answer).size(), size_t(c.count));
    }
}

TEST_F(FieldEntry, BackspaceStepsBackAcrossALineBreak) {
    const FieldSpec& f = fieldSpec(FieldId::literaryStyle);
    keys(std::string(18, 'a') + "b\b\r");
    editField(f);
    EXPECT_EQ(std::string(literaryStyle), std::string(18, 'a'));
    // With 18 characters left, the pen waits at the start of the second line, where the 19th would
    // go, and not at the end of the first.
    EXPECT_EQ(dos::_getcurrentposition().x, 32);
    EXPECT_EQ(dos::_getcurrentposition().y, 336);
    EXPECT_EQ(countLit(32, 336, 302, 350), 0);
    // Kept from this visit for the ones below, which type the same first 17 characters and so end
    // the 17th at the same x.
    const int16_t seventeenth = charEndX[16];

    // The first Backspace removes 'b', the second the 18th 'a' on the line above, so the pen goes
    // up to y 319.
    keys(std::string(18, 'a') + "b\b\b\r");
    editField(f);
    EXPECT_EQ(std::string(literaryStyle), std::string(17, 'a'));
    EXPECT_EQ(dos::_getcurrentposition().x, seventeenth);
    EXPECT_EQ(dos::_getcurrentposition().y, 319);
    expectShows(f, std::string(17, 'a').c_str());

    keys(std::string(18, 'a') + "b\b\bc\r");
    editField(f);
    EXPECT_EQ(charEndX[17], seventeenth + dos::_getgtextextent("c")) << "the 18th is typed on the first line again";
}

// Each visit shows its own marker while it reads keys and erases it when
// it leaves; Escape leaves it for the form page to blank.
TEST_F(FieldEntry, MarkerShownOnlyDuringTheVisit) {
    for (const FieldSpec& f : fieldTable) {
        SCOPED_TRACE(f.name);
        keys("-");
        dos::_setcolor(4);
        EXPECT_EQ(editField(f), FieldExit::Backward);
        // The whole screen is checked, so a marker left by one field would also fail the fields
        // after it.
        EXPECT_EQ(countLit(0, 0, 639, 479), 0);
    }
    keys("\x1b");
    editField(fieldSpec(FieldId::handle));
    EXPECT_GT(countLit(14, 65, 24, 75), 0);
    // Equal counts mean that nothing outside the marker's 11 by 11 box is lit.
    EXPECT_EQ(countLit(14, 65, 24, 75), countLit(0, 0, 639, 479));
}

}  // namespace
