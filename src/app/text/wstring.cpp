/*
 * Holds a UTF-16 text in text_ beside a flag, hasText_, that keeps a string made from null apart
 * from an empty one. The assign, append and case methods work in place and return the string
 * itself, so calls can be chained. 8-bit text is widened on its way in, and case changes touch
 * ASCII letters only.
 */
#include "app/text/wstring.h"

#include "app/text/wide_text.h"

namespace {

char16_t ToLowerAscii(char16_t u) {
    return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + 0x20) : u;
}

bool StartsTitleWord(char16_t previous) {
    return previous == u'\n' || previous == u' ' || previous == u'-' || previous == u'[';
}

}  // namespace

CWString CWString::FromWide(const char16_t* text) {
    CWString s;
    s.hasText_ = text != nullptr;
    s.Assign(text);
    return s;
}

CWString CWString::FromAscii(const char* text) {
    CWString s;
    s.hasText_ = text != nullptr;
    // A string_view may not be built from null, so null leaves text_ empty.
    if (text) {
        s.text_ = AsciiToWide(std::string_view(text));
    }
    return s;
}

CWString& CWString::AssignString(const CWString& other) {
    if (other.hasText_) {
        text_ = other.text_;
        hasText_ = true;
    } else {
        // Only the units go: hasText_ keeps its former value, so a string that had text becomes
        // the empty text.
        text_.clear();
    }
    return *this;
}

CWString& CWString::AssignAscii(const char* text) {
    if (!text) {
        text_.clear();
        return *this;
    }
    text_.resize(std::char_traits<char>::length(text));
    CopyAsciiToWide(text_.data(), text);
    hasText_ = true;
    return *this;
}

CWString& CWString::AssignInt(int32_t value) {
    char16_t digits[kIntToWStrMaxUnits];
    return Assign(IntToWStr(value, digits, 10));
}

CWString& CWString::Append(const CWString& other) {
    AppendText(other.GetText());
    return *this;
}

CWString& CWString::AppendWide(const char16_t* text) {
    AppendText(text);
    return *this;
}

CWString& CWString::AppendInt(int32_t value) {
    char16_t digits[kIntToWStrMaxUnits];
    AppendText(IntToWStr(value, digits, 10));
    return *this;
}

CWString& CWString::Prepend(const CWString& other) {
    text_.insert(0, other.text_);
    hasText_ = true;
    return *this;
}

CWString CWString::Concat(const CWString& other) const {
    CWString result(text_);
    result.Append(other);
    return result;
}

const char16_t* CWString::At(size_t index) const {
    // Static, so the pointer stays valid after the return; index 3 of a three-unit text already
    // lands here.
    static constexpr char16_t kZero = 0;
    return index < text_.size() ? &text_[index] : &kZero;
}

bool CWString::EqualsNoCase(const CWString& other) const {
    return WStrICmp(GetText(), other.GetText()) == 0;
}

bool CWString::StartsWithAscii(const char* prefix) const {
    if (!hasText_) {
        return false;
    }
    // A null or empty prefix matches. The byte is widened unsigned: 0xE9 equals unit 0x00E9, as
    // FromAscii stores it, not the 0xFFE9 of AssignAscii.
    for (size_t i = 0; prefix && prefix[i] != 0; ++i) {
        if (i >= text_.size() || text_[i] != static_cast<unsigned char>(prefix[i])) {
            return false;
        }
    }
    return true;
}

bool CWString::IsPrefixOfAscii(const char* key) const {
    if (!hasText_ || !key) {
        return false;
    }
    for (size_t i = 0; i < text_.size(); ++i) {
        // The key's end is tested first, so nothing past its zero is read: "vol" fits "volume",
        // "volumes" does not.
        if (key[i] == 0 || text_[i] != static_cast<unsigned char>(key[i])) {
            return false;
        }
    }
    return true;
}

void CWString::ParseRange(int32_t& first, int32_t& second) const {
    // Unsigned sums: a text that is not a range gives a meaningless number, never an overflow.
    uint32_t low = 0;
    uint32_t high = 0;
    size_t i = text_.find(u'[');
    if (i != std::u16string::npos) {
        // "[12-34]" gives low 1, then 1 * 10 + 2 = 12, and high 34. Without a '-' this loop runs
        // to the end and high stays 0.
        for (++i; i < text_.size() && text_[i] != u'-'; ++i) {
            low = low * 10 + static_cast<uint32_t>(text_[i] - u'0');
        }
        for (++i; i < text_.size() && text_[i] != u']'; ++i) {
            high = high * 10 + static_cast<uint32_t>(text_[i] - u'0');
        }
    }
    first = static_cast<int32_t>(low);
    second = static_cast<int32_t>(high);
}

void CWString::SubstringAfter(CWString& destination, char16_t unit) const {
    const size_t at = text_.find(unit);
    // "a:b:c" cut at ':' gives "b:c"; a unit in last place gives the empty text, since substr
    // accepts a start equal to the size.
    destination.text_ = at == std::u16string::npos ? std::u16string() : text_.substr(at + 1);
    destination.hasText_ = true;
}

CWString& CWString::MakeUpper() {
    for (char16_t& u : text_) {
        u = WCharToUpperAscii(u);
    }
    return *this;
}

CWString& CWString::MakeLower() {
    for (char16_t& u : text_) {
        u = ToLowerAscii(u);
    }
    return *this;
}

CWString& CWString::MakeTitleCase() {
    for (size_t i = 0; i < text_.size(); ++i) {
        // Letters inside a word keep their case: "the OLD-man" becomes "The OLD-Man".
        if (i == 0 || StartsTitleWord(text_[i - 1])) {
            text_[i] = WCharToUpperAscii(text_[i]);
        }
    }
    return *this;
}

bool CWString::RemoveTrailingChar(char16_t unit) {
    if (text_.empty() || text_.back() != unit) {
        return false;
    }
    text_.pop_back();
    return true;
}
