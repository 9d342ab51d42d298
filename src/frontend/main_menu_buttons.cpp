/*
 * Puts one shared set of art buttons on a front-end gump and holds the free functions they call.
 * The web buttons go through OpenSite, which leaves full screen before it opens the page. The
 * other callbacks work on program-wide state, such as the main window or the game connection and
 * its phase flags, and none of them reads the gump it is passed.
 */
#include "frontend/main_menu_buttons.h"

#include <cstring>

#include "app/language/language.h"
#include "app/shell/main_window.h"
#include "app/shell/web_browser.h"
#include "audio/movie/movie_gump.h"
#include "frontend/credits.h"
#include "frontend/login_phase.h"
#include "frontend/logout.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/login_state.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"

namespace {

// The sites the web buttons open.
constexpr char kAccountSite[] = "https://www.quillmoor.com/account";
constexpr char kAccountSiteJapanese[] = "https://www.quillmoor.com/jp/account";
constexpr char kRegistrationSite[] = "https://www.quillmoor.com/register";
constexpr char kSupportSite[] = "https://www.quillmoor.com/support";
constexpr char kRatingsSite[] = "https://www.quillmoor.com/ratings";

struct StandardButton {
    int32_t x, y, up, down, hover, toolTip;
    ButtonCallback callback;
};

void OpenSite(std::string_view url) {
    // An empty address must be caught here, before the display mode changes for nothing.
    if (url.empty())
        return;
    LeaveFullScreen();
    OpenWebPage(url);
}

}  // namespace

// A missing code counts as a match and has to be tested first, because the dereference needs a
// value. The comparison is exact: "enu" passes, "ENU" and an empty string do not.
bool IsRatingsBoardLanguage(const std::optional<std::string>& languageCode) {
    return !languageCode || *languageCode == "enu";
}

void AddMainMenuButtons(CGump* gump) {
    const bool panel = gump->IsAcctLoginGump();
    AddArtButton(gump, 14, 146, 5519, 5521, 5520, 100000, OnMainMenuAccountSite);
    AddArtButton(gump, 555, 4, 5513, 5515, 5514, 100011, OnMainMenuQuit);
    AddArtButton(gump, 14, 205, 5522, 5524, 5523, 100001, OnMainMenuRegistrationSite);
    AddArtButton(gump, 14, 354, 5525, 5527, 5526, 100002, OnMainMenuSupportSite);
    if (panel)
        AddArtButton(gump, 14, 306, 5510, 5512, 5511, 100005, OnMainMenuIntroMovie);
    AddArtButton(gump, 14, 330, 5507, 5509, 5508, 100006, OnMainMenuCredits);
    // The 14 characters are the whole of "AcctLogin gump", so a longer name with that beginning
    // passes too.
    if (panel && std::strncmp(gump->GetDebugName(), "AcctLogin gump", 14) == 0 &&
        IsRatingsBoardLanguage(LanguageCodeFromEnvironment()))
        AddArtButton(gump, 50, 383, 9013, 9013, 9013, kNoToolTipId, OnMainMenuRatingsSite);
}

void OnMainMenuQuit(CGump*) {
    WaitIGRSessionsEnded();
    DestroyMainWindow();
}

void OnMainMenuCredits(CGump*) {
    RunCreditsScreen();
}

void OnMainMenuIntroMovie(CGump*) {
    uint8_t buffer[8];
    // The disconnect packet needs the old connection, so it is sent before the close; the movie
    // starts only after the flags are reset.
    SendPacket(BuildDisconnectPacket(buffer));
    CloseGameConnection();
    SetInGame(false);
    SetConnectionLossReport(false);
    SetGameServerPhase(false);
    EnsureGameConnection();
    CreateIntroMovieGump(kMovieSequenceMainMenu, true);
}

void OnMainMenuAccountSite(CGump*) {
    OpenSite(GetLanguageCode() == "jpn" ? kAccountSiteJapanese : kAccountSite);
}

void OnMainMenuRegistrationSite(CGump*) {
    OpenSite(IsIGRMode() ? std::string_view(GetIGRUrl()) : std::string_view(kRegistrationSite));
}

void OnMainMenuSupportSite(CGump*) {
    OpenSite(kSupportSite);
}

void OnMainMenuRatingsSite(CGump*) {
    OpenSite(kRatingsSite);
}
