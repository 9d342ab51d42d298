// The names of the search directories by their lower-case form, so that a file is found whatever
// the case of its name without listing its directory each time. A directory is listed on first
// use, and again once its modification time has moved or the file manager has written into it,
// and once more when it was listed within a time step of its last change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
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
    // Find of each name with one look at the directory's time and listing. `listed` tells
    // whether the directory was listed, and settled: then a name without a match is not there.
    std::vector<std::optional<std::filesystem::path>> FindAll(
        const std::filesystem::path& dir, std::span<const std::string_view> names, bool& listed);
    // Lists `dir` again at its next use.
    void Forget(const std::filesystem::path& dir);

private:
    struct Listing {
        std::optional<std::filesystem::file_time_type> modified;  // none: could not be listed
        // Listed at least a time step after `modified`: a later change moves the time, so a
        // name missing from the listing is not there.
        bool settled = false;
        std::unordered_map<std::string, std::vector<std::string>> names;  // by lower-case form
    };
    const Listing& Current(const std::filesystem::path& dir);
    static std::optional<std::filesystem::path> Match(const Listing& listing,
                                                      const std::filesystem::path& dir,
                                                      std::string_view name);

    std::map<std::filesystem::path, Listing> dirs_;
};
