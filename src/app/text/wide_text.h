// The client's functions over zero-terminated UTF-16 text (char16_t units): length, copy,
// comparison, case folding and a folded substring search, conversions to and from 8-bit text and
// UTF-8, numbers, the line-break rule for CJK text and the word-filter pass.
//
// The raw forms work on unit pointers like their C counterparts: unless a function takes a count,
// the caller provides a destination large enough for the result. New code should prefer the
// counted forms or the value forms at the end of this header. Where noted, a null pointer counts
// as the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Single units.

// Case folding for the search: a table for the old code-page letters 0x80-0x9A, then the Latin-1
// and Latin Extended-A capitals mapped to their small letters.
char16_t WCharFoldCase(char16_t unit);
// a-z to A-Z; every other unit unchanged.
char16_t WCharToUpperAscii(char16_t unit);
uint8_t WCharLowByte(char16_t unit);
// Only the space 0x20.
bool IsSpaceChar(char16_t unit);
bool IsDigitChar(char16_t unit);
// Whether a wrapped line may break between two units: always after a space; between CJK units
// unless the first may not end a line or the second may not begin one; never elsewhere.
bool CanBreakLineBetween(char16_t before, char16_t after);

// Strings. WStrLen and the comparisons take null as the empty text.

size_t WStrLen(const char16_t* s);
// -1, 0 or 1, comparing units as unsigned numbers.
int WStrCmp(const char16_t* a, const char16_t* b);
// As WStrCmp with only A-Z folded to a-z.
int WStrICmp(const char16_t* a, const char16_t* b);
// As WStrICmp over at most n units; n = 0 gives 0.
int WStrNICmp(const char16_t* a, const char16_t* b, size_t n);
char16_t* WStrCpy(char16_t* destination, const char16_t* source);
// Copies at most n units and then a terminator (n + 1 units); nothing when a pointer is null.
char16_t* WStrNCpy(char16_t* destination, const char16_t* source, size_t n);
// A new copy; null for null.
std::unique_ptr<char16_t[]> WStrDup(const char16_t* s);
char16_t* WStrCat(char16_t* destination, const char16_t* source);
// Appends to a destination of capacity units, terminator included; the result always fits.
char16_t* WStrNCat(char16_t* destination, const char16_t* source, size_t capacity);
// Appends 8-bit text, each byte sign-extended (0x80-0xFF become 0xFF80-0xFFFF).
char16_t* WStrCatAscii(char16_t* destination, const char* text);

// Conversions. The zero-extending forms keep 0x80-0xFF as they are; the sign-extending forms turn
// them into 0xFF80-0xFFFF, which the older callers expect.

void AsciiToWide(char16_t* destination, const char* text);
// At most n bytes, then a terminator; nothing when a pointer is null.
void AsciiToWideN(char16_t* destination, const char* text, size_t n);
void CopyAsciiToWide(char16_t* destination, const char* text);
// The low byte of every unit, then a zero byte.
void WideToAscii(char* destination, const char16_t* s);
// Only the units below 0x80; the others are left out.
void WideToAsciiDropping(char* destination, const char16_t* s);
// Decodes UTF-8 into a destination of n units, one unit per step for at most n steps, and always
// writes a terminator into unit n - 1. Forms of up to three bytes are decoded; a truncated,
// overlong or invalid form, or a four-byte form, becomes U+FFFD. Decoding never passes the
// source's terminator.
char16_t* Utf8ToWide(char16_t* destination, const char* source, size_t n);
// Encodes into n bytes, each unit on its own (a surrogate pair becomes two three-byte forms, the
// form the server expects), stopping at the first form that would not leave room for the
// terminator and one spare byte. With n = 0 it only counts. Returns the bytes including the
// terminating byte (0 for a null destination or source when n is not 0).
size_t WideToUtf8(char* destination, const char16_t* source, size_t n);

// Search and numbers.

// Index of the first occurrence of the needle in the text, comparing WCharFoldCase of both; -1
// when there is none; 0 for an empty needle. Boyer-Moore with per-thread tables, so a miss on a
// short word is cheap and repeated calls cost no table refill.
int32_t WStrFindNoCase(const char16_t* needle, const char16_t* text);
// Decimal value: every '-' flips the sign, '+' is skipped, any other non-digit ends the scan.
// Overflow wraps in 32 bits. 0 for null.
int32_t WStrToInt(const char16_t* s);
// As WStrToInt with hexadecimal digits.
int32_t WStrHexToInt(const char16_t* s);
// Units IntToWStr may write, terminator included (base 2, most negative value).
inline constexpr size_t kIntToWStrMaxUnits = 34;
// Writes '-' for a negative value, then the digits of its magnitude in base 2 to 36 (digits 0-9,
// then a-z), then a terminator. Another base writes the empty text.
char16_t* IntToWStr(int32_t value, char16_t* destination, int base);

// Runs the word filter over the text in place: an 8-bit copy (units from 0x80 on as spaces) through
// FilterWordsA, its changed characters copied back, then FilterWordsW over the text itself.
void FilterWideText(char16_t* s);

// Value forms.

std::u16string AsciiToWide(std::string_view text);
std::string WideToAscii(std::u16string_view s);
// Decodes the whole view, with the same rules as the counted form.
std::u16string Utf8ToWide(std::string_view source);
std::string WideToUtf8(std::u16string_view s);
int32_t WStrFindNoCase(std::u16string_view needle, std::u16string_view text);
