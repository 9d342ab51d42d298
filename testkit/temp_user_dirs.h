// Points the user's config and runtime directories at a fresh temporary directory for one test,
// so settings, keys and instance markers never touch the real ones; all is restored after.
#pragma once

#include <filesystem>
#include <memory>

#include "testkit/scoped_env.h"
#include "testkit/temp_dir.h"

namespace testkit {

class TempUserDirs {
public:
    TempUserDirs();

    // The base directories as the environment now names them (the client adds its own folder).
    std::filesystem::path ConfigHome() const { return dir_.Path() / "config"; }
    std::filesystem::path RuntimeHome() const { return dir_.Path() / "run"; }

private:
    TempDir dir_;
    std::unique_ptr<ScopedEnv> config_;
    std::unique_ptr<ScopedEnv> runtime_;
};

}  // namespace testkit
