// The party chat window.
#pragma once

class CGump;

// The party chat window, or null.
CGump* GetPartyChatGump();
