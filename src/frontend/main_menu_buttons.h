// The standard buttons of the front-end screens (web sites, quit, intro movie, credits, ratings
// board) and their callbacks.
#pragma once

#include <optional>
#include <string>

class CGump;

// Adds the buttons to a front-end gump in their fixed order; the intro movie and the ratings
// board only on the account login panel (the ratings board only for an English user language).
void AddMainMenuButtons(CGump* gump);

void OnMainMenuQuit(CGump* gump);
void OnMainMenuCredits(CGump* gump);
void OnMainMenuIntroMovie(CGump* gump);
void OnMainMenuAccountSite(CGump* gump);
void OnMainMenuRegistrationSite(CGump* gump);
void OnMainMenuSupportSite(CGump* gump);
void OnMainMenuRatingsSite(CGump* gump);

// Whether the user's language (LANG / LC_MESSAGES) is English or unknown: the ratings board
// shows then.
bool IsRatingsBoardLanguage(const std::optional<std::string>& languageCode);
