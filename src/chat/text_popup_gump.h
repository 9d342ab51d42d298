// The object text popup: the server's answer to a popup help request, shown near the object.
#pragma once

class CGump;

// The popup, or null. The gump framework reads it and deletes the popup when the mouse leaves.
CGump* GetTextPopupGump();
