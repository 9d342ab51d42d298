/*
 * Creates the runtime folder, but only names the config one, before pointing the environment at
 * both.
 */
#include "testkit/temp_user_dirs.h"

namespace testkit {

TempUserDirs::TempUserDirs() {
    std::filesystem::create_directories(RuntimeHome());
    config_ = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", ConfigHome().c_str());
    runtime_ = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", RuntimeHome().c_str());
}

}  // namespace testkit
