/*
 * Decodes UTF-8 one character at a time into code points, and finds a code point's CP437 byte by
 * searching the table's upper half.
 */
#include "graphics/internal/code_page.h"

#include "graphics/internal/cell_glyphs.h"

namespace dos::detail {

int codePage437Byte(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    // Starting at 0x80 keeps the symbols of the control codes from being returned as control
    // bytes.
    for (int code = 0x80; code < 0x100; ++code)
        if (codePage437Characters[code] == c) return code;
    return -1;
}

size_t decodeUtf8(std::string_view text, size_t at, long& c) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    c = -1;
    if (length == 0) return 1;
    if (at + length > text.size()) return text.size() - at;
    // For C3 A9 the mask is 0x1F, giving 3, then 3 << 6 | 0x29 = 0xE9.
    long value = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        // Stops before the offending byte, so the next call can decode it as a lead.
        if ((next & 0xC0) != 0x80) return i;
        value = (value << 6) | (next & 0x3F);
    }
    c = value;
    return length;
}

long singleCharacter(std::string_view utf8) {
    if (utf8.empty()) return -1;
    long c = -1;
    return decodeUtf8(utf8, 0, c) == utf8.size() ? c : -1;
}

}  // namespace dos::detail
