// Control of the headless host, for tests: keys in, virtual time, pictures
// out. Only linked into headless builds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/adapter.h"

namespace dos::headless {

// Back to program start: text mode, clock 0, empty key buffer and script.
void reset();
// Key bytes that become available now, at a virtual time, or once the given
// number of refreshes have been presented since program start.
void queueKeys(std::string_view bytes);
void queueKeysAt(detail::Clock t, std::string_view bytes);
void queueKeysAfterFrames(uint64_t frames, std::string_view bytes);
detail::Clock virtualNow();
uint64_t framesPresented();
// Writes the current picture as an indexed-colour PNG (palette in the file).
bool savePng(const std::string& path);
// Queues the keys of a key script (the headless variant's --keys format).
// On an unknown token returns false and describes it in error.
bool queueScript(std::string_view script, std::string& error);
// Virtual time the program may poll with no key to come before the run ends
// with status 124.
void setIdleLimit(detail::Clock limit);

}  // namespace dos::headless
