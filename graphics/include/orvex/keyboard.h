// The console's keyboard, as the programs read it.
#pragma once

namespace dos {

// Non-zero while a key byte waits; consumes nothing.
int kbhit();
// The next key byte, without echo; waits for one. An extended key gives 0,
// then its scan code on the next call.
int getch();

}  // namespace dos
