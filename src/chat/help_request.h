// Help requests to the game's staff.
#pragma once

// Sends the help request packet (menu command 40140).
void SendHelpRequest();
