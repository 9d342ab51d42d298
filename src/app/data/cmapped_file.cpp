/*
 * Keeps a path and at most one mapping of that file, and turns failures into null results, with a
 * message box on request. Init sets the path, Open maps it, Unmap leaves the path for a later
 * Open, and Close forgets both, so Open returns null until the next Init.
 */
#include "app/data/cmapped_file.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/message_box.h"

namespace {

// "Failed to <what> <path>: Error <code>." in a "File Error" box.
void ShowFileError(const char* what, const std::string& path, int code) {
    std::string text =
        std::string("Failed to ") + what + " " + path + ": Error " + std::to_string(code) + ".";
    platform::ShowMessageBox("File Error", text, platform::MessageBoxKind::Error);
}

}  // namespace

void CMappedFile::Init(std::string_view path) {
    file_.Close();
    path_ = std::string(path);
}

const uint8_t* CMappedFile::Open(bool showErrors) {
    // Pointers and spans from an earlier Open end here, even if this one fails.
    file_.Close();
    if (path_.empty())
        return nullptr;
    if (!file_.Open(path_)) {
        if (showErrors) {
            // Failure::Map means the file opened but could not be mapped, which picks the wording
            // of the box.
            const bool opened = file_.LastFailure() == platform::MappedFile::Failure::Map;
            ShowFileError(opened ? "create mapping for file" : "open file", path_,
                          file_.LastErrorCode());
        }
        return nullptr;
    }
    if (file_.Size() == 0) {
        file_.Close();
        if (showErrors)
            ShowFileError("create mapping for file", path_, EINVAL);
        return nullptr;
    }
    return file_.Data();
}

void CMappedFile::OpenAllQuietly(std::span<CMappedFile* const> files) {
    std::vector<std::filesystem::path> paths;
    std::vector<platform::MappedFile> maps(files.size());
    paths.reserve(files.size());
    for (CMappedFile* file : files)
        paths.emplace_back(file->path_);
    platform::MappedFile::OpenAll(paths, maps);
    for (size_t i = 0; i < files.size(); ++i) {
        // An empty file maps to nothing: left closed, as Open leaves it.
        if (maps[i].IsOpen() && maps[i].Size() == 0)
            maps[i].Close();
        // Results match files by index, and each file's old mapping is replaced even when its new
        // one failed.
        files[i]->file_ = std::move(maps[i]);
    }
}

bool CMappedFile::WasMissing() const {
    // Another open error, such as denied permission, gives false.
    return file_.LastFailure() == platform::MappedFile::Failure::Open &&
           file_.LastErrorCode() == ENOENT;
}

void CMappedFile::Unmap() {
    file_.Close();
}

void CMappedFile::Close() {
    file_.Close();
    path_.clear();
}
