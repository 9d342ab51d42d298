// A modal error box with one OK button; with `end` set the program ends after it (status 1).
#pragma once

void ShowErrorBox(const char* text, const char* caption, bool end);
