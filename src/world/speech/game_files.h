// The world model's own files, read at start-up and again when the server sends new copies.
#pragma once

// The word-filter list and the ignore list.
void LoadFilterLists();
// The user's macro files.
void LoadMacros();
void FreeMacros();
// "speech.mul": the speech keywords.
void LoadSpeechKeywords();
