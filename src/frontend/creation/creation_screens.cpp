// The login flow's calls into the creation pages: the first page opens over the character
// selection, and all of them go when the world starts or the login fails.
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/creation_choices.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/login_screens.h"
#include "windows/world/maps/map_gump.h"

CGump* OpenProfessionPage() {
    delete GetProfessionGump();
    auto* page = new CProfessionGump();
    page->Link(nullptr);
    return page;
}

CGump* GetAppearancePage() {
    return GetCharCreationGump();
}

void DeleteCreationScreens() {
    delete GetMapGump();
    delete GetCharCreationGump();
    delete GetProfessionGump();
}
