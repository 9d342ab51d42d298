// Plain message boxes with one OK button; with `end` set the program ends after the box, with
// status 1, running the exit list.
#pragma once

#include <string_view>

void ShowErrorBox(const char* text, const char* caption, bool end);
void ShowErrorBoxW(std::u16string_view text, std::u16string_view caption, bool end);
