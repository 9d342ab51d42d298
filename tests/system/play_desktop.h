// The desktop a player keeps open while playing, opened the way a player opens it: health bars
// pulled off three mobiles, the player's full status from its bar and the buff bar from its
// button, the backpack and a bag in it, the paperdoll, the skills, the journal and the radar by
// the keys of the macro editor, beside the menubar at the top and the speech line (the chat
// line) at the bottom. The conference chat window is left closed: it fills the game area.
#pragma once

#include <string>

#include "tests/system/game_session.h"

namespace systemtest {

// The keys the desktop is opened with (F1 to F5); written before the session enters the world.
void WritePlayDesktopMacros(const GameSession& game);
// Opens the desktop in the demo town after EnterWorld; false with `error` naming the window that
// did not come.
bool OpenPlayDesktop(GameSession& game, std::string& error);

}  // namespace systemtest
