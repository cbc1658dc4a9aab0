// What closing the program's OS window means to the program.
#pragma once

namespace dos {

enum class WindowCloseAction {
    exitProgram,  // end at once with status 0 (the default)
    actAsKey,     // kbhit reports a key from then on; getch returns 27
};
void setWindowCloseAction(WindowCloseAction action);

}  // namespace dos
