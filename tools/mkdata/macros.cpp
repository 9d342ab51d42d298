/*
 * Builds seven key macros and writes them to macros.txt in the narrow action form, after a
 * keynames.txt whose text comes whole from the test kit; both land directly in the given
 * directory.
 */
#include "tools/mkdata/macros.h"

#include "tools/mkdata/files.h"

namespace mkdata {

std::vector<testkit::MacroFileMacro> DemoMacros() {
    return {
        {"P 0 1 0", {u"Open Paperdoll"}}, {"I 0 1 0", {u"Open Backpack"}},
        {"J 0 1 0", {u"Open Journal"}},   {"K 0 1 0", {u"Open Skills"}},
        {"S 0 1 0", {u"Open Status"}},    {"O 0 1 0", {u"Open Configuration"}},
        {"W 0 1 0", {u"War/Peace"}},
    };
}

void WriteMacroFiles(const std::filesystem::path& dir) {
    WriteText(dir / "keynames.txt", testkit::KeyNamesText());
    WriteText(dir / "macros.txt",
              testkit::MacroFileText(DemoMacros(), testkit::ActionForm::Narrow));
}

}  // namespace mkdata
