// The 0xBF sub-commands that open or close windows: the help mail, a server gump's close, the
// property revision or item information popup, closing windows by kind, a damage number and the
// race change page.
#include <string>

#include "app/data/byte_reader.h"
#include "app/text/wide_text.h"
#include "chat/messenger/gm_chat_link.h"
#include "frontend/creation/race_change_gump.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "net/handlers/general_info/general_info_subcommands.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "windows/character/items/item_info_gump.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "world/objects/item.h"
#include "world/view/property_list.h"

namespace {

constexpr uint32_t kItemInfoEnd = 0xFFFFFFFF;
constexpr uint32_t kItemInfoWithheld = 0xFFFFFFFC;
constexpr uint32_t kItemInfoOwnerText = 0xFFFFFFFD;

struct ItemInfoProperty {
    uint32_t cliloc = 0;
    uint16_t value = 0;
};

// The popup's entries, read whole before anything is made.
struct ItemInformation {
    std::string ownerText;
    bool hasOwnerText = false;
    std::vector<ItemInfoProperty> properties;
    bool listShown = true;
};

// The entries up to their end marker; false when the packet ends first.
bool ReadItemInfoEntries(ByteReader& r, ItemInformation& info) {
    while (r.Ok()) {
        const uint32_t id = r.U32BE();
        if (!r.Ok() || id == kItemInfoEnd) {
            break;
        }
        if (id == kItemInfoWithheld) {
            info.listShown = false;
            break;
        }
        if (id == kItemInfoOwnerText) {
            const uint16_t length = r.U16BE();
            const std::span<const uint8_t> text = r.Bytes(length);
            info.ownerText.assign(text.begin(), text.end());
            info.hasOwnerText = true;
            continue;
        }
        const uint16_t value = r.U16BE();
        if (info.properties.size() < kMaxItemInfoProperties) {
            info.properties.push_back({id, value});
        }
    }
    return r.Ok();
}

// The window kinds of the close request (1 paperdoll .. 12 container).
bool IsWindowOfKind(const CGump* g, uint32_t kind) {
    switch (kind) {
        case 1:
            return g->IsPaperdollGump();
        case 2:
            return g->IsStatusGump();
        case 3:
            return g->IsTextGump();
        case 4:
            return g->IsSkillGump();
        case 5:
            return g->IsSpellbookGump();
        case 6:
            return g->IsOptionsGump();
        case 7:
            return g->IsRadarGump();
        case 8:
            return g->IsProfileGump();
        case 9:
            return g->IsPartyGump();
        case 10:
            return g->IsChatGump();
        case 11:
            return g->IsShopGump();
        case 12:
            return g->IsContainerGump();
        default:
            return false;
    }
}

// A window's object serial: its owner's, or the serial it kept (status bars and profiles
// outlive their owner pointer).
uint32_t WindowSerial(const CGump* g) {
    return g->owner ? g->owner->serial : g->ownerSerial;
}

CGump* FindWindowToClose(uint32_t kind, uint32_t serial) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (IsWindowOfKind(g, kind) && (serial == 0 || WindowSerial(g) == serial)) {
            return g;
        }
    }
    return nullptr;
}

CGump* FindRaceChangePage() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsRaceChangeGump()) {
            return g;
        }
    }
    return nullptr;
}

}  // namespace

void ReadHelpMail(GeneralInfoFields fields) {
    ByteReader r(fields);
    const std::u16string address = AsciiToWide(r.FixedText(32));
    const std::u16string name = AsciiToWide(r.FixedText(32));
    const std::u16string subject = AsciiToWide(r.FixedText(32));
    const std::u16string body = AsciiToWide(r.FixedText(128));
    if (!r.Ok()) {
        return;
    }
    SendMessengerMail({address, name, subject, body, u"Help Email", address});
}

void ReadCloseGenericGump(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t gumpId = r.U32BE();
    r.U32BE();  // the button, which the close does not press
    if (r.Ok()) {
        CloseGenericGumpsById(gumpId);
    }
}

void ReadItemInformation(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t serial = r.U32BE();
    if (TestLoginFlag(5) || IsEditingMode()) {
        const auto revision = static_cast<int32_t>(r.U32BE());
        if (r.Ok()) {
            CPropertyListCache::AnnounceRevision(serial, revision, 0);
        }
        return;
    }
    const uint32_t title = r.U32BE();
    ItemInformation info;
    if (!ReadItemInfoEntries(r, info)) {
        return;
    }
    CItemInfoGump* popup = CreateItemInfoGump(title, FindObjectBySerial(serial));
    if (!popup) {
        return;
    }
    if (info.hasOwnerText) {
        popup->SetOwnerText(info.ownerText);
    }
    for (const ItemInfoProperty& p : info.properties) {
        popup->AddProperty(p.cliloc, p.value);
    }
    popup->listShown = info.listShown ? 1 : 0;
    popup->Layout();
}

// Each close starts the search again from the front: a window's destructor may take others.
void ReadCloseWindow(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t kind = r.U32BE();
    const uint32_t serial = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    while (CGump* g = FindWindowToClose(kind, serial)) {
        delete g;
    }
}

void ReadDamage(GeneralInfoFields fields) {
    ByteReader r(fields);
    r.U8();
    const uint32_t serial = r.U32BE();
    const uint8_t amount = r.U8();
    if (r.Ok()) {
        ShowDamageNumber(serial, amount);
    }
}

void ReadRaceChange(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint8_t gender = r.U8();
    const uint8_t race = r.U8();
    if (!r.Ok()) {
        return;
    }
    while (CGump* g = FindRaceChangePage()) {
        delete g;
    }
    // A race byte of 0x80 or more only closes the page.
    OpenRaceChangeGump(gender, race);
}
