// Typed UTF-8 text as the code page 437 bytes the programs read.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "graphics/internal/code_page.h"

namespace {

using namespace dos::detail;

std::string typed(std::string_view utf8) {
    std::string bytes;
    typeCodePage437(utf8, [&](unsigned char b) { bytes.push_back(char(b)); });
    return bytes;
}

TEST(CodePage437, TypedTextKeepsWhatTheCodePageHasAndDropsTheRest) {
    const struct {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"Zunk 42!", "Zunk 42!"},
        {"\xc3\xa9t\xc3\xa9", "\x82t\x82"},            // é
        {"\xe2\x96\x91\xcf\x80", "\xb0\xe3"},          // a shade and pi
        {"a\xe2\x82\xac" "b", "ab"},                   // the euro sign is not in it
        {"a\x80\xff" "b", "ab"},                       // malformed bytes
        {"a\xe2\x96", "a"},                            // a cut-off sequence
        {"\xf0\x9f\x98\x80", ""},                      // beyond the code page
    };
    for (const auto& c : cases) EXPECT_EQ(typed(c.utf8), c.bytes) << c.utf8;
}

// Every code from 128 on is found from the character the C library's own
// CP437 table gives it.
TEST(CodePage437, HighCodesMatchTheCLibrarysTable) {
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    ASSERT_NE(cd, iconv_t(-1));
    for (int code = 0x80; code < 0x100; ++code) {
        char in = char(code);
        unsigned char out[4];
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), size_t(-1));
        const char32_t c = out[0] | out[1] << 8 | out[2] << 16 | char32_t(out[3]) << 24;
        EXPECT_EQ(codePage437Byte(c), code) << std::hex << code;
    }
    iconv_close(cd);
}

TEST(CodePage437, SingleCharacterOfAKeyName) {
    EXPECT_EQ(singleCharacter("a"), 'a');
    EXPECT_EQ(singleCharacter("\xc3\xa9"), 0xE9);
    EXPECT_EQ(singleCharacter("Shift"), -1);
    EXPECT_EQ(singleCharacter(""), -1);
    EXPECT_EQ(singleCharacter("\xc3"), -1);
}

}  // namespace
