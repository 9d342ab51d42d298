/*
 * Recognises the help and version options and holds the help text. The options are spelled both in
 * the two Asks functions and in UsageText, so a change has to be made in both places.
 */
#include "app/shell/usage.h"

namespace {

// Starts at 1 to pass over the program's name and reads a null entry as empty text. The match is
// exact and ignores position: "--help=x" and "-hV" do not count, while "-r -h" does ask for help.
bool HasArgument(int argc, const char* const* argv, std::string_view longName,
                 std::string_view shortName) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == longName || arg == shortName)
            return true;
    }
    return false;
}

}  // namespace

bool AsksForUsage(int argc, const char* const* argv) {
    return HasArgument(argc, argv, "--help", "-h");
}

bool AsksForVersion(int argc, const char* const* argv) {
    return HasArgument(argc, argv, "--version", "-V");
}

std::string_view UsageText() {
    return "Usage: qm [-r DIR]\n"
           "Starts the Quillmoor Online client.\n"
           "\n"
           "  -r DIR      read the game's data files (fonts.mul, hues.mul, gumpart.mul,\n"
           "              map0.mul and the others) from DIR; also written -r=DIR, or\n"
           "              -r/path with no space. Without it they are read from the\n"
           "              current directory.\n"
           "  -h, --help  print this text and end.\n"
           "  -V, --version\n"
           "              print the client's version and end.\n"
           "\n"
           "Settings are kept in $XDG_CONFIG_HOME/quillmoor (by default\n"
           "~/.config/quillmoor). QM_REPORT_LOG=stderr, or a file name, shows the\n"
           "client's report log there.\n";
}
