// The bookkeeping of the Wayland surface's shared-memory buffers, apart from
// Wayland itself: which buffer may be written (one the compositor does not
// hold), what each lacks of the OS window's latest pixels, and bringing one
// up to date by copying only that. Internal to graphics/window/.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"

namespace dos::host::sdl {

struct PoolBuffer {
    uint32_t* pixels = nullptr;  // width x height, width pixels a row; null until made
    bool busy = false;           // attached and not yet released
    bool wholeStale = true;      // lacks everything
    std::vector<detail::PixelRect> stale;  // otherwise the parts it lacks
};

struct BufferPool {
    std::array<PoolBuffer, 3> buffers;
    int width = 0, height = 0;
};

// A buffer that may be written: a made one the compositor does not hold,
// else one not yet made (to be made, then madeBuffer), else -1.
int pickBuffer(const BufferPool& pool);
void madeBuffer(BufferPool& pool, int index, uint32_t* pixels);
// Buffer index, to be sent, gets the parts of pixels (the OS window's
// latest, the pool's size) that changed since the last buffer was sent and
// those it lacked; every other made buffer lacks the changed parts from
// now on. damage gets what differs from the buffer sent before (the whole
// buffer for one written whole). Returns whether it was written whole.
bool fillBuffer(BufferPool& pool, int index, const uint32_t* pixels, const std::vector<detail::PixelRect>& changed,
                std::vector<detail::PixelRect>& damage);

// The OS window's pixels, rows firstRow to endRow - 1 only, that show the
// picture's part where the scaler lays it out: its proportional place
// widened by the reach of the scaling's smooth step.
detail::PixelRect windowPart(const detail::ScaleLayout& layout, const detail::PixelRect& part, int firstRow,
                             int endRow);

}  // namespace dos::host::sdl
