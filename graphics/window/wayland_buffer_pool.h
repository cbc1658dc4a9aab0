// The bookkeeping of the Wayland surface's shared-memory buffers, apart from
// Wayland itself: which buffer may be written (one the compositor does not
// hold), which rows of the picture each lacks, and what to damage. The
// scaler writes a buffer straight from the picture, only the rows it lacks.
// Internal to graphics/window/.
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
    bool wholeStale = true;      // lacks everything, bars included
    int staleFirst = 0, staleLast = -1;  // otherwise the picture rows it lacks (none when first > last)
};

struct BufferPool {
    std::array<PoolBuffer, 3> buffers;
    int width = 0, height = 0;
};

// A buffer that may be written: a made one the compositor does not hold,
// else one not yet made (to be made, then madeBuffer), else -1.
int pickBuffer(const BufferPool& pool);
void madeBuffer(BufferPool& pool, int index, uint32_t* pixels);
// Every made buffer lacks everything (the picture moved in the window).
void allStale(BufferPool& pool);

// Rows first to last of the picture, inclusive.
struct RowSpan {
    int first = 0, last = -1;
};
// What to write into a buffer before it is sent: the whole output, or up to
// two spans of the picture's rows.
struct BufferFill {
    bool whole = false;
    int spanCount = 0;
    std::array<RowSpan, 2> spans;
};
// Buffer index is to be sent, the picture's rows first to last having
// changed since the last buffer was sent (all of it when whole): it is to
// get those rows and the ones it lacked; every other made buffer lacks the
// changed rows from now on. The buffer counts as the compositor's.
BufferFill takeBuffer(BufferPool& pool, int index, bool whole, int first, int last);

// Damage for parts of the OS window's pixels (height rows): the parts
// themselves, or past 32 of them as many bands of rows, each the box of the
// parts within it, so that the compositor gets a few requests a picture
// however scattered the changes.
void damageFor(const std::vector<detail::PixelRect>& parts, int height, std::vector<detail::PixelRect>& damage);

// The OS window's pixels, rows firstRow to endRow - 1 only, that show the
// picture's part where the scaler lays it out: its proportional place
// widened by the reach of the scaling's smooth step.
detail::PixelRect windowPart(const detail::ScaleLayout& layout, const detail::PixelRect& part, int firstRow,
                             int endRow);

}  // namespace dos::host::sdl
