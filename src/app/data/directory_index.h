// The names of the search directories by their lower-case form, so that a file is found whatever
// the case of its name without listing its directory each time. A directory is listed on first
// use, and again once its modification time has moved or the file manager has written into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CDirectoryIndex {
public:
    // The entry of `dir` called `name` (a bare name, no separator) without regard to case: the
    // exact spelling when it exists, else the first match the directory lists. Nothing when no
    // entry matches. A directory's time moves in coarse steps, so a file made by someone else
    // just after the listing can be missed: callers then use the name as given, which finds it
    // when spelled as on disk.
    std::optional<std::filesystem::path> Find(const std::filesystem::path& dir,
                                              std::string_view name);
    // Lists `dir` again at its next use.
    void Forget(const std::filesystem::path& dir);

private:
    struct Listing {
        std::optional<std::filesystem::file_time_type> modified;  // none: could not be listed
        std::unordered_map<std::string, std::vector<std::string>> names;  // by lower-case form
    };
    const Listing& Current(const std::filesystem::path& dir);

    std::map<std::filesystem::path, Listing> dirs_;
};
