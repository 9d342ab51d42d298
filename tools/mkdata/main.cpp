// qm-mkdata DIR [--full]: writes a synthetic data directory that the client starts on. --full
// writes facet 0 at its real size (7168 x 4096 tiles) instead of a small corner.
#include <cstdio>
#include <exception>
#include <string_view>

#include "testkit/data_dir_writer.h"

int main(int argc, char** argv) {
    const char* dir = nullptr;
    bool usable = true;
    testkit::DemoDataOptions options;
    options.digitalMusic = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--full")
            options.full = true;
        else if (!dir && !arg.starts_with("-"))
            dir = argv[i];
        else
            usable = false;
    }
    if (!dir || !usable) {
        std::fprintf(stderr, "usage: qm-mkdata DIR [--full]\n");
        return 2;
    }
    try {
        testkit::WriteDemoDataDirectory(dir, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm-mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
