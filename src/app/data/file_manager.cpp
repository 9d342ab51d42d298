/*
 * Finds files whatever the case of their names, opens them and keeps a record for each name
 * opened. Init fills one shared state with the base, install and tutorial directories, whose order
 * is the order of search. Open first goes back to a name's remembered path and only for a new name
 * walks the search directories; OpenPath does the same for one whole path. Each opened stream is
 * tied to its record, which is where Read, GetFileSize and Close find it. DataPath and
 * LocateDataFiles only compose paths in the primary directory.
 */
#include "app/data/file_manager.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "app/data/directory_index.h"
#include "app/report/report.h"
#include "app/settings/config_text.h"
#include "platform/file.h"
#include "platform/key_value_store.h"
#include "platform/message_box.h"

namespace fs = std::filesystem;

namespace FileManager {
namespace {

struct State {
    bool initialised = false;
    // Set while Init runs, so that a nested call returns at once instead of starting over.
    bool initialising = false;
    std::string baseDir;
    bool baseDirGiven = false;  // by "-r", rather than the current directory
    std::string installDir;
    std::vector<SearchPathEntry> searchPaths;
    // Held by pointer so that a record keeps its address while the vector grows; `streams` points
    // at them. Closing a stream does not remove its record.
    std::vector<std::unique_ptr<OpenFileRecord>> records;
    std::map<std::FILE*, OpenFileRecord*> streams;  // open streams and the record of each
    CDirectoryIndex directories;
};

State g;

constexpr const char* kDataDirectoryAdvice =
    "Start the client with -r DIR, DIR being the folder that holds the game's data files "
    "(fonts.mul, hues.mul, gumpart.mul, map0.mul and the others); qm --help tells more.";

// An empty directory stays empty; a lone "/" would turn relative names into paths from the root.
std::string WithSeparator(std::string dir) {
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// Gives 0 when the size cannot be read, which callers cannot tell from an empty file.
int64_t MeasureSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

// The entry of `dir` matching `name` without regard to case: bare names through the directory
// index, relative paths part by part.
bool IsBareName(std::string_view name) {
    // A directory listing holds neither "." nor ".." nor anything deeper, so the index could not
    // match such names.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

std::optional<fs::path> FindNoCase(const fs::path& dir, std::string_view name) {
    if (!IsBareName(name))
        return platform::ResolveNoCase(dir, name);
    return g.directories.Find(dir, name);
}

// "rb" does not count; "r+b" does because of the plus.
bool Writes(const char* mode) {
    return std::string_view(mode).find_first_of("wa+") != std::string_view::npos;
}

// The file inside `dir` whatever the case of `name`, or dir + name as given when there is none
// (a file about to be created keeps the caller's spelling). Names are appended, never joined as
// paths, so a name cannot replace the directory.
fs::path ListedDir(const std::string& dir) {
    // An empty path cannot be listed, so the current directory is spelled "." for the look-up.
    return dir.empty() ? fs::path(".") : fs::path(dir);
}

// A match found in ListedDir(dir), spelled from dir as given.
std::string SpelledInDir(const std::string& dir, const fs::path& found) {
    // Takes the "." off again, so that an empty dir gives "hues.mul" and not "./hues.mul".
    return dir.empty() ? found.lexically_relative(".").string() : found.string();
}

// Without a match the two texts are simply put together, so dir must be empty or end in '/', and
// the result need not exist.
std::string ComposeInDir(const std::string& dir, std::string_view name) {
    if (auto found = FindNoCase(ListedDir(dir), name))
        return SpelledInDir(dir, *found);
    return dir + std::string(name);
}

// A path given whole: as it stands when it exists, else its last part matched without case.
std::string ResolveWholePath(std::string_view given) {
    fs::path path(given);
    std::error_code ec;
    // A path that ends in '/' has no last part to match and is returned as given.
    if (fs::exists(path, ec) || !path.has_filename())
        return std::string(given);
    fs::path parent = path.parent_path();
    if (auto found = platform::ResolveNoCase(parent.empty() ? fs::path(".") : parent,
                                             path.filename().string())) {
        // Only the last part takes the spelling on disk; the directories before it keep the
        // caller's.
        return (parent / found->filename()).string();
    }
    return std::string(given);
}

// Names compare without case, so "Hues.mul" and "HUES.MUL" share one record.
OpenFileRecord* FindRecordMutable(std::string_view name) {
    for (auto& r : g.records) {
        if (EqualsNoCase(r->name, name))
            return r.get();
    }
    return nullptr;
}

// Each stream opened here has to pass through this, since Close ignores streams that are not in
// the table. It keeps openStreams equal to the record's entries there.
std::FILE* Track(OpenFileRecord* record, std::FILE* stream) {
    g.streams[stream] = record;
    record->openStreams++;
    return stream;
}

std::FILE* RegisterFile(std::string_view name, const std::string& path, const char* mode,
                        std::FILE* stream) {
    auto record = std::make_unique<OpenFileRecord>();
    record->name = std::string(name);
    record->path = path;
    record->mode = mode;
    record->openCount = 1;
    // Measured once, at opening: what is written through the stream later does not change it.
    record->size = MeasureSize(path);
    OpenFileRecord* raw = record.get();
    g.records.push_back(std::move(record));
    return Track(raw, stream);
}

// A remembered name opens its stored path again; a path that no longer opens gives null.
std::FILE* Reopen(OpenFileRecord* record, const char* mode) {
    std::FILE* stream = std::fopen(record->path.c_str(), mode);
    if (!stream)
        return nullptr;
    // The record changes only after the open has succeeded. The size is taken after it too, so a
    // file reopened with "wb" counts as 0 bytes.
    record->mode = mode;
    record->size = MeasureSize(record->path);
    record->openCount++;
    return Track(record, stream);
}

// "~" and "~/..." in the user's home directory; no shell expanded them where they were glued to
// the option. Any other text stays as it is.
std::string ExpandHome(std::string_view path) {
    // Expects text that starts with '~', which is dropped without a test. With HOME as /home/me,
    // "~/data" becomes /home/me/data, while "~other/data" or an unset HOME leaves the text alone.
    const char* home = std::getenv("HOME");
    if (!home || !*home || (path.size() > 1 && path[1] != '/'))
        return std::string(path);
    return std::string(home) + std::string(path.substr(1));
}

}  // namespace

// The first "-r" that yields a directory decides. A bare "-r" with nothing usable after it ends
// the search with no result, even if another one follows.
std::optional<std::string> ParseDataDirArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        if (arg == "-r") {
            if (i + 1 < argc && argv[i + 1] && *argv[i + 1])
                return std::string(argv[i + 1]);
            return std::nullopt;
        }
        // Needs at least one character after "-r". A lone "-r=" passes here but names no
        // directory, so the scan goes on.
        if (arg.size() <= 2 || arg.substr(0, 2) != "-r")
            continue;
        // A path written right after "-r" ("-r/data", "-r./data", "-r~/data") is taken whole.
        const char first = arg[2];
        if (first == '/' || first == '.')
            return std::string(arg.substr(2));
        if (first == '~')
            return ExpandHome(arg.substr(2));
        // Otherwise "-r" with one separator character of any kind, then the directory.
        if (arg.size() > 3)
            return std::string(arg.substr(3));
    }
    return std::nullopt;
}

void Init(int argc, const char* const* argv) {
    if (g.initialised || g.initialising)
        return;
    g.initialising = true;
    // Search paths added before the first Init are dropped here.
    g.searchPaths.clear();
    g.records.clear();
    g.streams.clear();

    if (auto dir = ParseDataDirArgument(argc, argv)) {
        g.baseDir = WithSeparator(*dir);
        g.baseDirGiven = true;
        AddSearchPath(g.baseDir, true, true);
    } else {
        // If the current directory cannot be read, the base stays empty: AddSearchPath skips it,
        // and names are then taken relative to the process.
        g.baseDir = GetCurrentDir().value_or("");
    }
    AddSearchPath(g.baseDir, true, true);

    // The stored install path comes first and the current directory stands in for it; "client/" is
    // appended in either case.
    auto install = ReadProductRegistryValue("InstCDPath");
    if (!install)
        install = GetCurrentDir();
    g.installDir = WithSeparator(install.value_or("")) + "client/";
    AddSearchPath(g.installDir, true, false);

    // Added last, so the tutorial directories supply a file only when neither the base nor the
    // install directory could open it.
    AddSearchPath(g.baseDir + "tutorial/", true, true);
    AddSearchPath(g.installDir + "tutorial/", true, true);

    g.initialising = false;
    g.initialised = true;
}

// With a count of 0 the argument loop never touches the null argv. The call that carries the real
// arguments has to come first, because later ones do nothing.
void Init() {
    Init(0, nullptr);
}

// Streams should be closed before this: it empties the stream table, and Close then no longer
// knows them. Afterwards Init can run afresh.
void Shutdown() {
    g = State{};
}

bool IsInitialised() {
    return g.initialised;
}

void ReportMissingDataFile(std::string_view name) {
    const std::string& dir = GetPrimaryDir();
    std::error_code ec;
    const bool exists = fs::is_directory(dir, ec);
    const char* how =
        g.baseDirGiven ? "given with -r" : "the current directory: no -r DIR was given";
    // A string_view need not end in a zero byte, which %s requires, hence the copy.
    const std::string file(name);
    if (!exists) {
        ReportUserError("missing-data",
                        "The data directory '%s' (%s) does not exist, so '%s' cannot be read. %s",
                        dir.c_str(), how, file.c_str(), kDataDirectoryAdvice);
    } else {
        ReportUserError("missing-data", "'%s' is not in the data directory '%s' (%s). %s",
                        file.c_str(), dir.c_str(), how, kDataDirectoryAdvice);
    }
}

bool ReportDamagedDataFile(const char* topic, const char* files, const char* what, const char* loss,
                           bool box) {
    // Callers name two files as "a.mul or b.mul"; the " or " alone switches the advice from "this
    // file" to "these files".
    const bool pair = std::string_view(files).find(" or ") != std::string_view::npos;
    char text[384];
    std::snprintf(text, sizeof text, "%s is damaged: %s, so %s. You will need to copy %s again.",
                  files, what, loss, pair ? "these files" : "this file");
    // The finished text goes through "%s" so that a percent sign in it is not read as a format.
    // When the report returns false, the box is left out too.
    if (!ReportUserError(topic, "%s", text))
        return false;
    if (box)
        platform::ShowMessageBox("File Error", text, platform::MessageBoxKind::Error);
    return true;
}

// Starts the manager on first use, so a call before Init with arguments settles on the current
// directory.
const std::string& GetPrimaryDir() {
    Init();
    return g.baseDir;
}

const std::string& GetInstallDir() {
    Init();
    return g.installDir;
}

// Does not start the manager: before Init there are no paths from it. The pointer holds only until
// another path is added.
const SearchPathEntry* GetSearchPath(size_t index) {
    return index < g.searchPaths.size() ? &g.searchPaths[index] : nullptr;
}

size_t GetSearchPathCount() {
    return g.searchPaths.size();
}

// The order of the calls is the order in which Open searches; a path added twice is searched
// twice.
void AddSearchPath(std::string_view path, bool firstFlag, bool secondFlag) {
    if (path.empty())
        return;
    g.searchPaths.push_back({WithSeparator(std::string(path)), firstFlag, secondFlag});
}

std::optional<std::string> GetCurrentDir() {
    std::error_code ec;
    fs::path dir = fs::current_path(ec);
    if (ec) {
        ReportError("FileManager::getCurrentDirAlloc(): error in GetCurrentDirectory(): %d\n",
                    ec.value());
        return std::nullopt;
    }
    return WithSeparator(dir.string());
}

// Looks in this one directory only, and gives the path in the spelling found on disk.
std::optional<std::string> FileExists(std::string_view dir, std::string_view name) {
    if (!platform::IsContainedName(name))
        return std::nullopt;
    std::string path = ComposeInDir(std::string(dir), name);
    if (!platform::FileExists(path))
        return std::nullopt;
    return path;
}

// The path may name a file that does not exist; an empty path means that the name was refused.
fs::path DataPath(std::string_view name) {
    if (!platform::IsContainedName(name))
        return {};
    return ComposeInDir(GetPrimaryDir(), name);
}

// Gives one location per name, in the order asked, with a single look at the directory for the
// whole batch.
std::vector<DataFileLocation> LocateDataFiles(std::span<const std::string_view> names) {
    const std::string& dir = GetPrimaryDir();
    bool listed = false;
    const std::vector<std::optional<fs::path>> found =
        g.directories.FindAll(ListedDir(dir), names, listed);
    std::vector<DataFileLocation> locations;
    locations.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Names with a directory part are matched part by part, as DataPath does.
        if (!IsBareName(names[i]) || !platform::IsContainedName(names[i])) {
            locations.push_back({DataPath(names[i]), false});
        } else if (found[i]) {
            locations.push_back({SpelledInDir(dir, *found[i]), false});
        } else {
            // The flag is true only when the directory was listed and settled, so the file is
            // known to be absent; false leaves that open.
            locations.push_back({dir + std::string(names[i]), listed});
        }
    }
    return locations;
}

std::FILE* Open(std::string_view name, const char* mode) {
    Init();
    if (!platform::IsContainedName(name))
        return nullptr;
    // A known name ends here even when its stored path no longer opens; the search directories are
    // not tried again.
    if (OpenFileRecord* record = FindRecordMutable(name))
        return Reopen(record, mode);
    // The first directory where the open succeeds wins. With "wb" that can create the file there
    // although a later directory already holds one.
    for (const SearchPathEntry& entry : g.searchPaths) {
        std::string path = ComposeInDir(entry.path, name);
        if (std::FILE* stream = std::fopen(path.c_str(), mode)) {
            // The file may have just been created, and the listing made by ComposeInDir would not
            // have it.
            if (Writes(mode))
                g.directories.Forget(entry.path);
            return RegisterFile(name, path, mode, stream);
        }
    }
    return nullptr;
}

std::FILE* OpenPath(std::string_view path, const char* mode) {
    Init();
    if (OpenFileRecord* record = FindRecordMutable(path))
        return Reopen(record, mode);
    std::string resolved = ResolveWholePath(path);
    // Recorded under the path as the caller wrote it, so the same text finds the record next time.
    if (std::FILE* stream = std::fopen(resolved.c_str(), mode))
        return RegisterFile(path, resolved, mode, stream);
    return nullptr;
}

size_t Read(void* buffer, size_t elementSize, size_t count, std::FILE* stream) {
    if (!stream)
        return 0;
    // Counts calls, not bytes. A stream opened elsewhere is read all the same, only not counted.
    if (auto it = g.streams.find(stream); it != g.streams.end())
        it->second->readCount++;
    return std::fread(buffer, elementSize, count, stream);
}

// Unlike Read and Write, this refuses a stream that is not in the table.
int Seek(std::FILE* stream, long offset, int origin) {
    if (!stream || !g.streams.contains(stream))
        return -1;
    return std::fseek(stream, offset, origin);
}

size_t Write(const void* buffer, size_t elementSize, size_t count, std::FILE* stream) {
    if (!stream)
        return 0;
    return std::fwrite(buffer, elementSize, count, stream);
}

void Close(std::FILE* stream) {
    auto it = g.streams.find(stream);
    if (!stream || it == g.streams.end())
        return;
    // The table entry goes before fclose, since the C library may give the same address to the
    // next stream it opens.
    it->second->openStreams--;
    g.streams.erase(it);
    std::fclose(stream);
}

// The size as measured at opening, or -1 for a stream that is not in the table.
int64_t GetFileSize(std::FILE* stream) {
    auto it = g.streams.find(stream);
    return it == g.streams.end() ? -1 : it->second->size;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view name) {
    std::FILE* stream = Open(name, "rb");
    if (!stream)
        return std::nullopt;
    // Open has just tracked the stream, so this finds an entry and never inserts one.
    OpenFileRecord* record = g.streams[stream];
    std::vector<uint8_t> bytes(static_cast<size_t>(record->size));
    bool complete = true;
    // A recorded size of 0 skips the read and gives an empty vector, not nullopt. A file that has
    // shrunk since it was measured reads short and gives nullopt.
    if (!bytes.empty()) {
        record->readCount++;
        complete = std::fread(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    }
    // Comes before the test for completeness, so that a short read closes the stream too.
    Close(stream);
    if (!complete)
        return std::nullopt;
    return bytes;
}

// Finds the record after the file has been closed as well; null means the name was never opened.
const OpenFileRecord* FindRecord(std::string_view name) {
    return FindRecordMutable(name);
}

}  // namespace FileManager

// An empty value counts as absent, so that Init falls back to the current directory.
std::optional<std::string> ReadProductRegistryValue(std::string_view valueName) {
    auto value = platform::KeyValueStore::User().GetString(valueName);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}
