// The whole session's steps for the player's own windows: none in this runner's first form.
#include "tests/system/whole_session.h"

namespace systemtest {

std::vector<WindowStep> PlayerWindowSteps() {
    return {};
}

}  // namespace systemtest
