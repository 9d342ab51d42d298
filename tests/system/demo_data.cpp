#include "tests/system/demo_data.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "tests/system/child_process.h"

namespace systemtest {

std::string WriteDemoData(const std::filesystem::path& dir) {
    using namespace std::chrono_literals;
    // CTest writes the set once before the system tests (the qm_demo_data fixture) and names it
    // here; each test gets its own copy, since some change their data.
    if (const char* shared = std::getenv("QM_SYSTEM_DEMO_DATA"); shared && *shared) {
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        if (!error) {
            std::filesystem::copy(shared, dir, std::filesystem::copy_options::recursive, error);
        }
        return error ? "copying the demo data set " + std::string(shared) + ": " + error.message()
                     : std::string();
    }
    ChildProcess mkdata({QM_MKDATA, dir.string()}, {}, dir.parent_path());
    if (mkdata.Wait(120s) != 0) {
        return "qm-mkdata: " + mkdata.Errors();
    }
    return {};
}

}  // namespace systemtest
