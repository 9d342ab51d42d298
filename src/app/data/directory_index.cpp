#include "app/data/directory_index.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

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
    auto it = dirs_.find(dir);
    if (it != dirs_.end() && modified && it->second.modified == modified)
        return it->second;
    Listing& listing = dirs_[dir];
    listing = Listing{};
    if (!modified)
        return listing;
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

std::optional<fs::path> CDirectoryIndex::Find(const fs::path& dir, std::string_view name) {
    const Listing& listing = Current(dir);
    auto it = listing.names.find(Lower(name));
    if (it == listing.names.end())
        return std::nullopt;
    const std::vector<std::string>& spellings = it->second;
    auto exact = std::find(spellings.begin(), spellings.end(), name);
    return dir / (exact != spellings.end() ? *exact : spellings.front());
}

void CDirectoryIndex::Forget(const fs::path& dir) {
    dirs_.erase(dir);
}
