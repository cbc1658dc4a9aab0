// The board intro: set-up, the animation until a key waits, and the exit.
#include "intro.h"
#include <orvex/program.h>
#include <orvex/speech.h>
#include <orvex/window_close.h>

int main() {
    dos::setProgramDataFolder(ORVEX_DATA_FROM_BIN);
    // Closing the window ends the intro as a key would.
    dos::setWindowCloseAction(dos::WindowCloseAction::actAsKey);
    // Nothing to answer: a page may hold it still for reduced motion.
    dos::speechMotionOnly();
    setupIntro();
    runFrameLoop();
    finishIntro();
    return 0;
}
