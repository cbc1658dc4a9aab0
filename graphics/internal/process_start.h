// What a native host does first, before anything opens a file or a
// connection. Internal to graphics/; not in the browser build.
#pragma once

namespace dos::detail {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed. A
// program started with standard output closed (`>&-`) would otherwise give
// that number to the next file or connection it opens (a recording, the
// display's connection), and what it prints would land in there.
void openClosedStandardDescriptors();

}  // namespace dos::detail
