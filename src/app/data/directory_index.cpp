#include "app/data/directory_index.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The coarsest step of a directory's modification time on the file systems data lives on (FAT
// keeps two seconds): a change within one step of the listed time may leave the time as it was.
constexpr auto kTimeStep = std::chrono::seconds(2);

std::string Lower(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::optional<fs::file_time_type> Modified(const fs::path& dir) {
    std::error_code ec;
    auto time = fs::last_write_time(dir, ec);
    if (ec)
        return std::nullopt;
    return time;
}

}  // namespace

const CDirectoryIndex::Listing& CDirectoryIndex::Current(const fs::path& dir) {
    auto modified = Modified(dir);
    const auto now = fs::file_time_type::clock::now();
    auto it = dirs_.find(dir);
    // An unsettled listing is kept until the directory's time could no longer stand for a later
    // change too; then it is made again, and settled.
    if (it != dirs_.end() && modified && it->second.modified == modified &&
        (it->second.settled || now - *modified < kTimeStep)) {
        return it->second;
    }
    Listing& listing = dirs_[dir];
    listing = Listing{};
    if (!modified)
        return listing;
    listing.settled = now - *modified >= kTimeStep;
    std::error_code ec;
    for (fs::directory_iterator entry(dir, ec), end; !ec && entry != end; entry.increment(ec)) {
        std::string name = entry->path().filename().string();
        listing.names[Lower(name)].push_back(std::move(name));
    }
    // A listing cut short by an error is not kept: the next use lists again.
    if (!ec)
        listing.modified = modified;
    return listing;
}

std::optional<fs::path> CDirectoryIndex::Match(const Listing& listing, const fs::path& dir,
                                               std::string_view name) {
    auto it = listing.names.find(Lower(name));
    if (it == listing.names.end())
        return std::nullopt;
    const std::vector<std::string>& spellings = it->second;
    auto exact = std::find(spellings.begin(), spellings.end(), name);
    return dir / (exact != spellings.end() ? *exact : spellings.front());
}

std::optional<fs::path> CDirectoryIndex::Find(const fs::path& dir, std::string_view name) {
    return Match(Current(dir), dir, name);
}

std::vector<std::optional<fs::path>> CDirectoryIndex::FindAll(
    const fs::path& dir, std::span<const std::string_view> names, bool& listed) {
    const Listing& listing = Current(dir);
    listed = listing.modified && listing.settled;
    std::vector<std::optional<fs::path>> found;
    found.reserve(names.size());
    for (std::string_view name : names)
        found.push_back(Match(listing, dir, name));
    return found;
}

void CDirectoryIndex::Forget(const fs::path& dir) {
    dirs_.erase(dir);
}
