// The common core of the client's two string values, CWString (UTF-16) and CTextBuffer (8-bit):
// a text that may be absent, which every operation takes as the empty text; only HasText tells
// the two apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

template <class CharT, class Derived>
class TextValue {
public:
    bool HasText() const { return hasText_; }
    bool IsEmpty() const { return text_.empty(); }
    size_t Length() const { return text_.size(); }
    // The zero-terminated text; never null (the empty text when there is none).
    const CharT* GetText() const { return text_.c_str(); }
    std::basic_string_view<CharT> View() const { return text_; }

    // Null empties the text; otherwise copies it.
    Derived& Assign(const CharT* text) {
        if (text) {
            text_.assign(text);
            hasText_ = true;
        } else {
            text_.clear();
        }
        return Self();
    }
    // Appending the unit 0 changes nothing.
    Derived& AppendChar(CharT c) {
        if (c != 0) {
            text_.push_back(c);
            hasText_ = true;
        }
        return Self();
    }

    friend bool operator==(const Derived& a, const Derived& b) { return a.text_ == b.text_; }

protected:
    explicit TextValue(bool hasText) : hasText_(hasText) {}
    explicit TextValue(std::basic_string_view<CharT> text) : text_(text), hasText_(true) {}

    // Appends the text (nothing for null or empty) and returns the value's text.
    const CharT* AppendUnits(const CharT* text) {
        if (text && *text != 0) {
            text_.append(text);
            hasText_ = true;
        }
        return GetText();
    }

    Derived& Self() { return static_cast<Derived&>(*this); }

    std::basic_string<CharT> text_;
    bool hasText_;
};
