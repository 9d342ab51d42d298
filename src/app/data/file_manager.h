// The file manager: finds data and settings files by bare name through a list of search
// directories, remembers where each name was found for the rest of the run, and wraps the stream
// calls with per-file counters. Module state behind Init/Shutdown; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace FileManager {

struct SearchPathEntry {
    std::string path;  // ends in '/'
    bool firstFlag = true;
    bool secondFlag = true;  // false for the install directory and for paths added by settings
};

// One distinct name the file manager has opened; records are never removed during a run.
struct OpenFileRecord {
    std::string name;  // as the caller gave it; compared without regard to case
    std::string path;  // the full path that was opened
    std::string mode;  // stream mode of the last open
    int32_t openStreams = 0;
    int32_t openCount = 0;
    int64_t size = 0;  // bytes, from the last open; 0 when it could not be measured
    int32_t readCount = 0;
};

// The data directory given with "-r": "-r" and the directory as the next argument; "-r" followed
// by one separator character and the directory in one argument ("-r=/data"); or a path that
// starts right after "-r" with '/', '.' or '~' ("-r/data", "-r./data", "-r~/data", the "~" being
// the user's home). argv[0], the program itself, is never read.
std::optional<std::string> ParseDataDirArgument(int argc, const char* const* argv);

// Builds the search paths: the "-r" directory (twice) or else the current directory, the install
// directory, and the tutorial folders of both. Does nothing when already initialised; the other
// operations initialise lazily without arguments.
void Init(int argc, const char* const* argv);
void Init();
void Shutdown();
bool IsInitialised();

// For a required data file that cannot be opened, before its fatal box: tells the user once, on
// standard error and in the report log, which data directory was searched (and whether it
// exists at all) and how to name the right one.
void ReportMissingDataFile(std::string_view name);
// For a data file that is there but damaged (cut short, or an index naming records it does not
// hold): tells the user once a run per topic, in the report log, on standard error and, with
// `box`, in the "File Error" box, which file is damaged, what is wrong and what is lost, so that
// a damaged installation does not pass as a dark screen. `files` is the quoted name or names.
// True when the report was made.
bool ReportDamagedDataFile(const char* topic, const char* files, const char* what, const char* loss,
                           bool box = true);

// The base data directory, ending in '/' (empty only when not even the current directory is
// known, so that names stay relative to it).
const std::string& GetPrimaryDir();
const std::string& GetInstallDir();

const SearchPathEntry* GetSearchPath(size_t index);
size_t GetSearchPathCount();
// Appends a search directory (a '/' is added when missing); empty paths are ignored.
void AddSearchPath(std::string_view path, bool firstFlag, bool secondFlag);

// The current directory ending in '/', or nothing (with an error report) when unknown.
std::optional<std::string> GetCurrentDir();

// Names are bare names or relative paths below the search directories: an absolute name or one
// with a ".." part is refused by FileExists, DataPath and Open.
//
// The path of `name` inside `dir` when such a file exists, spelled as it is on disk.
std::optional<std::string> FileExists(std::string_view dir, std::string_view name);

// Where a data file of the base directory lives: the existing spelling, whatever its case, or
// the name as given when there is no such file yet; an empty path (which nothing opens) for a
// refused name.
std::filesystem::path DataPath(std::string_view name);

// DataPath of each name, from one look at the base directory for all of them; `absent` is set
// for a name its listing shows missing, so that nothing need try to open it.
struct DataFileLocation {
    std::filesystem::path path;
    bool absent = false;
};
std::vector<DataFileLocation> LocateDataFiles(std::span<const std::string_view> names);

// Opens a file by bare name with a stdio mode ("rb", "r", "wb", "r+b"...). A name opened before
// reopens its remembered path; otherwise the search paths are tried in order and the first that
// opens is remembered. Every call returns an independent stream, which the caller closes with
// Close. Null when the file cannot be opened.
std::FILE* Open(std::string_view name, const char* mode);
// As Open, but a name not seen before is opened as the path given, not searched for.
std::FILE* OpenPath(std::string_view path, const char* mode);

size_t Read(void* buffer, size_t elementSize, size_t count, std::FILE* stream);
// -1 for a stream the file manager did not open.
int Seek(std::FILE* stream, long offset, int origin);
size_t Write(const void* buffer, size_t elementSize, size_t count, std::FILE* stream);
// Closes a stream the file manager opened; any other stream is left alone.
void Close(std::FILE* stream);
// Size of the stream's file when it was opened, or -1 for a stream the file manager did not open.
int64_t GetFileSize(std::FILE* stream);

// The whole file, or nothing when it cannot be opened or reads short. An empty file gives an
// empty vector.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view name);

const OpenFileRecord* FindRecord(std::string_view name);

}  // namespace FileManager

// One of the machine values the product keeps in the user's value store ("InstCDPath"), or
// nothing when it is unset or empty.
std::optional<std::string> ReadProductRegistryValue(std::string_view valueName);
