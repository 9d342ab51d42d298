// Pasting clipboard text into whatever takes the keyboard input.
#pragma once

// Unicode text when the clipboard offers it, else plain text, passed on like typed characters.
void PasteFromClipboard();
