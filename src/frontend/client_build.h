// The client build number from the "verinfo" file: the number after the first line that begins
// with a known client-edition prefix, -1 when unknown.
#pragma once

#include <cstdint>
#include <string_view>

int32_t ReadClientBuildNumber();
// The same over one line: -2 when it names no known edition, -1 when its number does not scan.
int32_t ParseClientBuildLine(std::string_view line);
