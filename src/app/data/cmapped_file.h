// A data file mapped read-only for random access, with the "File Error" boxes the client shows
// when a file it needs exists but cannot be opened or mapped. Used by the data-file table and by
// the light, Unicode-font and course-map files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/mapped_file.h"

class CMappedFile {
public:
    // Forgets any mapping and keeps the path for Open.
    void Init(std::string_view path);
    // Maps the whole file and returns its bytes, or null: an empty path, a file that cannot be
    // opened, and an empty file (which cannot be mapped) fail, with a box when showErrors is set.
    const uint8_t* Open(bool showErrors);
    // Open(false) of each file, with the same results, the maps made side by side at once.
    static void OpenAllQuietly(std::span<CMappedFile* const> files);
    // Whether the last Open failed because no file has the path.
    bool WasMissing() const;
    // Drops the mapping but keeps the path, so the file can be rewritten and mapped again.
    void Unmap();
    void Close();

    const uint8_t* View() const { return file_.Size() ? file_.Data() : nullptr; }
    size_t Size() const { return file_.Size(); }
    std::span<const uint8_t> Bytes() const { return file_.Bytes(); }
    const std::string& Path() const { return path_; }

private:
    platform::MappedFile file_;
    std::string path_;
};
