// keldron-sim play where the build has no terminal library (the Windows build).
#include "app/cli/messages.h"
#include "app/play/play_session.h"

namespace app::play {

int RunPlay(const Arguments& args) {
    ReportError("play is not in this build: it needs ncurses, which the Linux build has");
    return kExitBadInput;
}

}  // namespace app::play
