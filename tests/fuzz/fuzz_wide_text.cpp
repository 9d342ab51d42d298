// Outside UTF-8 through both decoders, and the folded search against a plain scan.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/text/wide_text.h"

namespace {

void CheckUtf8(std::string_view bytes) {
    const std::u16string wide = Utf8ToWide(bytes);
    if (wide.size() > bytes.size() || Utf8ToWide(WideToUtf8(wide)) != wide) {
        std::abort();
    }
    // The counted form over the same text up to its first zero byte, with room for all of it.
    const std::string text(bytes.substr(0, bytes.find('\0')));
    std::u16string counted(text.size() + 1, u'#');
    Utf8ToWide(counted.data(), text.c_str(), counted.size());
    if (std::u16string_view(counted.c_str()) != Utf8ToWide(text)) {
        std::abort();
    }
}

void CheckSearch(const uint8_t* data, size_t size) {
    // Units from a small alphabet that folds together, so matches are common.
    static constexpr char16_t kAlphabet[] = {u'a', u'A', u'b', 0x8E, 0xE4, 0xC4, 0x17B, 0x17C};
    std::u16string needle;
    std::u16string text;
    const size_t split = size ? data[0] % 16 : 0;
    for (size_t i = 1; i < size; ++i) {
        (i <= split ? needle : text).push_back(kAlphabet[data[i] % std::size(kAlphabet)]);
    }
    int32_t expected = -1;
    for (size_t j = 0; j + needle.size() <= text.size() && expected < 0; ++j) {
        size_t i = 0;
        while (i < needle.size() && WCharFoldCase(needle[i]) == WCharFoldCase(text[j + i])) {
            ++i;
        }
        if (i == needle.size()) {
            expected = static_cast<int32_t>(j);
        }
    }
    if (WStrFindNoCase(needle, text) != expected) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    if (data[0] & 1) {
        CheckUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
        CheckSearch(data + 1, size - 1);
    }
    return 0;
}
