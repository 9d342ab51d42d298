#include "testkit/data_dir.h"

#include <string>

#include "app/file_manager.h"

namespace testkit {

FileManagerDataDir::FileManagerDataDir() {
    FileManager::Shutdown();
    std::string base = Path().string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
}

FileManagerDataDir::~FileManagerDataDir() {
    FileManager::Shutdown();
}

}  // namespace testkit
