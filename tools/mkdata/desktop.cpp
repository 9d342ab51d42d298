#include "tools/mkdata/desktop.h"

#include "testkit/desktop_file_writer.h"
#include "tools/mkdata/files.h"

namespace mkdata {

void WriteDefaultDesktop(const std::filesystem::path& dir) {
    // The container record stands for the character's own backpack, whatever serial it holds.
    WriteBytes(dir / "desktop.nwb", testkit::DesktopFileWriter()
                                        .Window(0, 380, 30, 0)
                                        .Window(1, 10, 40, 1)
                                        .Container(400, 260, 0, 0)
                                        .Radar(10, 300, 1)
                                        .Window(25, 0, 0, 0)
                                        .Bytes());
}

}  // namespace mkdata
