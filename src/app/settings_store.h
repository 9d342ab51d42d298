// The settings store's access by key.
#pragma once

#include <cstdint>
#include <string_view>

// Font numbers of the current interface language's block.
int32_t GetFontSettingDefault(std::u16string_view key);
