// The movie module, loaded on the first call: from beside the program, else where the system's
// loader looks for libraries. It stays loaded for the process; a module that cannot be loaded,
// or one of another version, is not tried again.
#pragma once

#include <string>

#include "platform/movie/movie_module.h"

namespace platform {

// The module's table; null when it cannot be loaded.
const QmMovieModuleTable* LoadMovieModule();
// Why the module could not be loaded; empty while it could.
const std::string& MovieModuleError();

}  // namespace platform
