// A small store of named text and 32-bit values in one file, where the client keeps the machine
// values it reads and writes between runs (install path, survey stage and times, cafe id).
// Every write goes to disk at once, replacing the file atomically, so a crash right after a
// write keeps it; every read sees the file as it is now, also when another store changed it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class KeyValueStore {
public:
    explicit KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {}

    // The client's own store, "values.cfg" in the user config directory.
    static KeyValueStore User();

    // Nothing when the key is missing; a 32-bit read also fails on a value that is not a
    // decimal number of that range.
    std::optional<std::string> GetString(std::string_view key) const;
    std::optional<uint32_t> GetUInt32(std::string_view key) const;

    // Any bytes may go in keys and values; an empty key is refused. False when the file could
    // not be written (the old file then stays as it was).
    bool SetString(std::string_view key, std::string_view value);
    bool SetUInt32(std::string_view key, uint32_t value);
    bool Remove(std::string_view key);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace platform
