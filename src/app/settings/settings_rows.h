// The row tables of the settings store (settings_store.h): key, pointer to the live variable,
// default. Start-up rows also hold a pending value that the next start takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct BoolSettingRow {
    const char* key;
    uint8_t* value;
    uint8_t defaultValue;
};

struct StartupSettingRow {
    const char* key;  // addressed by name with a "$" appended
    uint8_t* value;
    uint8_t pendingSet;
    uint8_t pendingValue;
    uint8_t defaultValue;
};

enum class ColorKind : uint8_t { Color15 = 0, Hue = 1 };

struct ColorSettingRow {
    const char* key;
    int32_t* value;
    int32_t defaultValue;
    uint8_t kind;  // ColorKind
};

struct IntSettingRow {
    const char* key;
    int32_t* value;
    int32_t defaultValue;
};

struct TextSettingRow {
    const char* key;
    char* value;  // kSettingTextSize bytes
    const char* defaultValue;
};

inline constexpr size_t kFontLanguageBlocks = 6;
inline constexpr size_t kFontRowsPerBlock = 4;

extern const BoolSettingRow kBoolSettingRows[47];
extern StartupSettingRow kStartupSettingRows[9];
extern const ColorSettingRow kColorSettingRows[28];
extern const IntSettingRow kIntSettingRows[9];
extern const IntSettingRow kFontSettingRows[kFontLanguageBlocks][kFontRowsPerBlock];
extern const IntSettingRow kBuffIconsSettingRows[3];
extern const TextSettingRow kTextSettingRows[5];
