/*
 * Finds a key in the shared table and turns its press into console bytes. The two lookups give a
 * KeyPosition from a USB usage or a DOM code; that position, joined with the modifiers and the
 * layout's character, goes to translateKey, where the first matching test decides. No state is
 * kept between calls.
 */
#include "graphics/internal/key_table.h"

#include <initializer_list>

namespace dos::detail {

namespace {

// Enter and keypad Enter carry the character code 13, Tab 9.
constexpr uint8_t enterCode = 13, tabCode = 9;

bool isKey(const NamedKey* k, uint8_t code) { return k && !k->extended && k->code == code; }

}  // namespace

KeyPosition keyAtUsbUsage(uint16_t usage) {
    KeyPosition p;
    for (const NamedKey& k : namedKeys)
        if (!p.named && k.usbUsage != 0 && k.usbUsage == usage) p.named = &k;
    // Letters have no entry in namedKeys, so a letter key sets only this index: usage 0x06 gives
    // 2, the C key.
    if (usage >= usbUsageA && usage < usbUsageA + 26) p.letter = usage - usbUsageA;
    return p;
}

KeyPosition keyAtDomCode(std::string_view code) {
    KeyPosition p;
    for (const NamedKey& k : namedKeys)
        if (!p.named && k.domCode && code == k.domCode) p.named = &k;
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') p.letter = code[3] - 'A';
    return p;
}

KeyTranslation translateKey(const PressedKey& press) {
    KeyTranslation t;
    auto send = [&t](std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) t.bytes[t.count++] = b;
        return t;
    };
    const NamedKey* named = press.position.named;
    if (press.alt && isKey(named, enterCode)) {
        t.fullscreen = true;
        return t;
    }
    if (press.alt && !press.altGr && !press.ctrl && press.position.letter >= 0)
        return send({0, altLetterScanCodes[press.position.letter]});
    if (press.shift && isKey(named, tabCode)) return send({0, shiftTabScanCode});
    if (named) return named->extended ? send({0, named->code}) : send({named->code});
    const long c = press.character;
    // Ctrl+C sends 'c' - 'a' + 1 = 3. A non-letter, or -1 for no character, returns with count 0
    // and types nothing.
    if (press.ctrl && !press.alt) {
        if (c >= 'a' && c <= 'z') return send({static_cast<uint8_t>(c - 'a' + 1)});
        if (c >= 'A' && c <= 'Z') return send({static_cast<uint8_t>(c - 'A' + 1)});
        return t;
    }
    t.typesText = !(press.alt && !press.altGr && !press.ctrl);
    return t;
}

}  // namespace dos::detail
