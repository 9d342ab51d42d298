// The name/number list file ("verinfo"): whitespace-separated entries of a name word and a
// decimal number, which the update step rewrites. An entry named "0" carries two words and five
// numbers before its own name and number; they are kept and written back as they were read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct NumberListEntry {
    // For an entry named "0": the "0", its two words and five numbers, as one line of text.
    std::string prefix;
    std::string name;
    int32_t number = 0;
};

inline constexpr size_t kNumberListCapacity = 512;
inline constexpr size_t kNumberListNameLength = 511;

// The entries of the text, at most `capacity` of them; names are cut to kNumberListNameLength
// characters. Nothing when an entry breaks off in its middle or a number is not one.
std::optional<std::vector<NumberListEntry>> ParseNumberList(std::string_view text,
                                                            size_t capacity = kNumberListCapacity);
std::string FormatNumberList(const std::vector<NumberListEntry>& entries);

// The file's entries; nothing when it cannot be read or does not parse.
std::optional<std::vector<NumberListEntry>> ReadNumberList(const std::filesystem::path& file,
                                                           size_t capacity = kNumberListCapacity);
// Replaces the file with the entries, atomically: a failed write leaves the old file.
bool WriteNumberList(const std::filesystem::path& file,
                     const std::vector<NumberListEntry>& entries);
