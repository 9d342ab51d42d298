// What the menubar's buttons do, each called with the bar when its button is released.
#pragma once

class CGump;

void OpenRadarFromMenubar(CGump* bar);
void OpenPaperdollFromMenubar(CGump* bar);
// The use request for the item the player wears on the backpack layer; nothing without one.
void UseOwnBackpack(CGump* bar);
void OpenJournalFromMenubar(CGump* bar);
void OpenSkillsFromMenubar(CGump* bar);
// Raises the open chat window, or asks the server to open one.
void OpenChatFromMenubar(CGump* bar);
void RequestHelpFromMenubar(CGump* bar);
void OpenContextHelp(CGump* bar);
