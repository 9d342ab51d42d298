#include "app/data/cmapped_file.h"

#include <cerrno>
#include <string>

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
    file_.Close();
    if (path_.empty())
        return nullptr;
    if (!file_.Open(path_)) {
        if (showErrors) {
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

void CMappedFile::Unmap() {
    file_.Close();
}

void CMappedFile::Close() {
    file_.Close();
    path_.clear();
}
