// qm-mkdata DIR [--full]: writes the demo data set, drawn by our own code, that the client
// starts on. --full writes facet 0 at its real size (7168 x 4096 tiles) instead of the island.
#include <cstdio>
#include <exception>
#include <string_view>

#include "tools/mkdata/demo_set.h"

int main(int argc, char** argv) {
    const char* dir = nullptr;
    bool usable = true;
    mkdata::DemoDataOptions options;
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
        mkdata::WriteDemoDataDirectory(dir, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm-mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
