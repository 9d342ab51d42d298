/*
 * Starts the global file manager on a temporary directory and fills a directory with zeroed
 * required files.
 */
#include "testkit/data_dir.h"

#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"

namespace testkit {

FileManagerDataDir::FileManagerDataDir() {
    // Ends any manager left running before Init starts a new one.
    FileManager::Shutdown();
    std::string base = Path().string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
}

FileManagerDataDir::~FileManagerDataDir() {
    // Runs before the TempDir base is destroyed, so the manager stops first.
    FileManager::Shutdown();
}

void WriteRequiredDataFiles(const TempDir& dir) {
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            dir.Write(info->name, std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
}

}  // namespace testkit
