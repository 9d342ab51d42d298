#include "tests/system/whole_session.h"

namespace systemtest {

std::vector<WindowStep> WorldWindowSteps() {
    return {};
}

}  // namespace systemtest
