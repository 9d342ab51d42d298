/*
 * Turns the text of the name/number list into entries and entries back into text. A cursor hands
 * out one word at a time, the parser builds entries from these words and refuses the whole text at
 * the first broken one, and the formatter writes one line per entry. The two file functions only
 * join this to reading and replacing a whole file.
 */
#include "app/shell/number_list.h"

#include <charconv>

#include "platform/file.h"

namespace {

// A cursor that only moves forward. The words it returns are views into the text, so the text must
// outlive them.
class WordReader {
public:
    explicit WordReader(std::string_view text) : text_(text) {}

    // The next whitespace-separated word, or nothing at the end.
    std::optional<std::string_view> Word() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) {
            ++pos_;
        }
        if (pos_ == text_.size()) {
            return std::nullopt;
        }
        size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    // The next word as a signed 32-bit decimal number; `text` gets the word as it stands.
    std::optional<int32_t> Number(std::string_view* text = nullptr) {
        std::optional<std::string_view> word = Word();
        if (!word) {
            return std::nullopt;
        }
        if (text) {
            *text = *word;
        }
        std::string_view digits = *word;
        // from_chars takes a minus but no plus, so "+7" is read as "7". A lone "+" stays as it is
        // and fails below.
        if (digits.size() > 1 && digits[0] == '+') {
            digits.remove_prefix(1);
        }
        int32_t value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Both tests are needed: "2147483648" overflows and sets the error, while "12a" yields 12
        // but stops before the end of the word.
        if (error != std::errc() || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    static bool IsSpace(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<NumberListEntry>> ParseNumberList(std::string_view text,
                                                            size_t capacity) {
    std::vector<NumberListEntry> entries;
    WordReader reader(text);
    while (entries.size() < capacity) {
        std::optional<std::string_view> name = reader.Word();
        // Running out of words is fine only here, between two entries.
        if (!name) {
            return entries;
        }
        NumberListEntry entry;
        // For "0 a b 1 2 3 4 5 map 7" the prefix becomes "0 a b 1 2 3 4 5", the name "map" and the
        // number 7.
        if (*name == "0") {
            entry.prefix = "0";
            for (int i = 0; i < 2; ++i) {
                std::optional<std::string_view> word = reader.Word();
                if (!word) {
                    return std::nullopt;
                }
                entry.prefix += ' ';
                entry.prefix += *word;
            }
            for (int i = 0; i < 5; ++i) {
                std::string_view word;
                // The number is checked but its own spelling is kept, so "007" is written back as
                // "007" and not as "7".
                if (!reader.Number(&word)) {
                    return std::nullopt;
                }
                entry.prefix += ' ';
                entry.prefix += word;
            }
            name = reader.Word();
            if (!name) {
                return std::nullopt;
            }
        }
        std::optional<int32_t> number = reader.Number();
        if (!number) {
            return std::nullopt;
        }
        // The cut comes after the whole word was read, so the rest of a long name is not taken for
        // the number.
        entry.name = std::string(name->substr(0, kNumberListNameLength));
        entry.number = *number;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string FormatNumberList(const std::vector<NumberListEntry>& entries) {
    std::string text;
    for (const NumberListEntry& entry : entries) {
        if (!entry.prefix.empty()) {
            text += entry.prefix + ' ';
        }
        text += entry.name + ' ' + std::to_string(entry.number) + '\n';
    }
    return text;
}

std::optional<std::vector<NumberListEntry>> ReadNumberList(const std::filesystem::path& file,
                                                           size_t capacity) {
    std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(file);
    if (!bytes) {
        return std::nullopt;
    }
    return ParseNumberList(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), capacity);
}

bool WriteNumberList(const std::filesystem::path& file,
                     const std::vector<NumberListEntry>& entries) {
    std::string text = FormatNumberList(entries);
    return platform::ReplaceFileAtomically(
        file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
