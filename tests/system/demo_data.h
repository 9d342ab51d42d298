// The demo data set a system test starts on: a copy of the one the test run wrote once, or, when
// the test program runs by hand, a fresh qm-mkdata set.
#pragma once

#include <filesystem>
#include <string>

namespace systemtest {

// Fills `dir` (which need not exist) with the demo data set; empty on success, else what failed.
std::string WriteDemoData(const std::filesystem::path& dir);

}  // namespace systemtest
