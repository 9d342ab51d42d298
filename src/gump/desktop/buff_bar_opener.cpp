// The desktop's part in the buff icon bar: opening, toggling and its remembered place.
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "world/actions/buff_repository.h"

namespace {

// The same place ParseDesktop sets when a desktop file has no buff bar record.
int32_t g_placeX = 10;
int32_t g_placeY = 450;

}  // namespace

void GetBuffIconsPlace(int32_t& x, int32_t& y) {
    x = g_placeX;
    y = g_placeY;
}

void SetBuffIconsPlace(int32_t x, int32_t y) {
    g_placeX = x;
    g_placeY = y;
}

void OpenBuffIconsGump() {
    CBuffIconsGump* bar = GetBuffIconsGump();
    if (bar && bar->replaced) {
        delete bar;
        bar = nullptr;
    }
    if (bar) {
        // An open bar is only raised; the buff data is applied just to a newly made one.
        bar->BringToFront(false);
        return;
    }
    bar = new CBuffIconsGump();
    bar->Link(nullptr);
    bar->ClampToScreen();
    CDataRepository::ApplyToBuffIcons();
}

void ToggleBuffIconsGump() {
    // A bar marked as replaced counts as open here too, so it is closed and no new one is made.
    if (CBuffIconsGump* bar = GetBuffIconsGump()) {
        delete bar;
        return;
    }
    OpenBuffIconsGump();
}
