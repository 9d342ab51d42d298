// The rules for character names: which characters a name may hold, how separators may follow
// each other, and which reserved words it may not contain. The server checks names again; these
// rules only spare the player a refused request.
#pragma once

// Space, apostrophe, hyphen and full stop.
bool IsNameSeparator(char c);
// True for every byte that is neither an ASCII letter nor a name separator; the name fields use it
// to filter the keys typed into them.
bool IsInvalidNameChar(char c);
// True when the name must be refused: it does not start with a letter, holds another character
// than letters and separators, has two separators in a row (the last two bytes are not tested as
// a pair), starts with a reserved title, or holds a reserved word as a word of its own (only the
// first occurrence of each word is looked at).
bool IsInvalidCharacterName(const char* name);
