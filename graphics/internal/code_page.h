// Typed text in CP437, the character set the programs read: for the
// hosts that receive text as UTF-8. Internal to graphics/.
#pragma once

#include <string_view>

namespace dos::detail {

// The CP437 byte of a printable character, or -1 if the code page
// lacks it.
int codePage437Byte(char32_t c);

// Each character of UTF-8 text as its CP437 byte, in order; one the
// code page lacks (or a malformed sequence) is dropped without losing the
// rest.
template <typename Push>
void typeCodePage437(std::string_view utf8, Push push);

// The one character of UTF-8 text, or -1 if it holds none or more than one.
long singleCharacter(std::string_view utf8);

// Decodes the character at `at`; returns its length in bytes (at least 1),
// c = -1 for a malformed sequence.
size_t decodeUtf8(std::string_view text, size_t at, long& c);

template <typename Push>
void typeCodePage437(std::string_view utf8, Push push) {
    for (size_t at = 0; at < utf8.size();) {
        long c = -1;
        at += decodeUtf8(utf8, at, c);
        const int byte = c < 0 ? -1 : codePage437Byte(char32_t(c));
        if (byte >= 0) push(static_cast<unsigned char>(byte));
    }
}

}  // namespace dos::detail
