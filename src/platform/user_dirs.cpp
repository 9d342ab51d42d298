#include "platform/user_dirs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/file.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kAppFolder = "quillmoor";

// An environment variable that names an absolute path, or an empty path.
fs::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return fs::path(value);
}

fs::path HomeDir() {
    fs::path home = AbsoluteFromEnv("HOME");
    if (!home.empty())
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return fs::path(pw->pw_dir);
    return fs::temp_directory_path();
}

// Creates the parents as usual and the folder itself private to the user.
fs::path EnsurePrivateDir(const fs::path& base) {
    fs::path dir = base / kAppFolder;
    CreateDirectories(base);
    ::mkdir(dir.c_str(), 0700);
    return dir;
}

}  // namespace

fs::path UserConfigDir() {
    fs::path base = AbsoluteFromEnv("XDG_CONFIG_HOME");
    if (base.empty())
        base = HomeDir() / ".config";
    return EnsurePrivateDir(base);
}

fs::path RuntimeDir() {
    fs::path base = AbsoluteFromEnv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (base.empty() || !fs::is_directory(base, ec))
        return UserConfigDir();
    return EnsurePrivateDir(base);
}

}  // namespace platform
