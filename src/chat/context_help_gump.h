// The context help window; one instance at a time.
#pragma once

class CGump;

// The window, or null when it is closed.
CGump* GetContextHelpGump();
// Makes the window with the help text of the current situation and links it.
void OpenContextHelpGump();
