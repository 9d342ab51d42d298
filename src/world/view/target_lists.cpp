/*
 * Sorts the objects on screen into five lists and remembers which of them is the current target,
 * with all state in one static State. Objects enter through Add, which classifies them, tests
 * their visibility and then inserts, updates or removes the entry; Rebuild clears the lists and
 * runs the dynamic-object list through Add again. Stepping moves just a list's cursor, while
 * SetCurrent and SelectEntry change the target and open its status window and reticle. Entries
 * hold serials rather than pointers, so an object is looked up again before it is used. After the
 * hostile or follower serials are replaced, the matching Sync call drops the entries that no
 * longer belong.
 */
#include "world/view/target_lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "app/settings/settings.h"
#include "gfx/world/item_drawing.h"
#include "windows/world/party/party_gump.h"
#include "world/actions/macros.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/speech/system_message.h"
#include "world/view/target_reticle.h"
#include "world/view/target_status_gump.h"

namespace {

constexpr int32_t kMobileCategory = 4;
constexpr int32_t kScreenRight = 840;
constexpr int32_t kScreenBottom = 650;
constexpr int32_t kHeavyWeight = 90;

// Entries are put in by ascending distance, but Add later updates a distance in place without
// moving the entry, so the order can drift until Rebuild. Nearest therefore searches for the
// minimum.
struct CategoryList {
    std::vector<TargetEntry> entries;
    // The serial the cursor refers to; 0 for none.
    uint32_t cursor = 0;
};

struct State {
    std::array<CategoryList, kTargetCategoryCount> lists;
    uint32_t current = 0;
    // The target that was lost while its status window was open. Add makes it current again when
    // it comes back and nothing else is current.
    uint32_t previous = 0;
    std::vector<uint32_t> hostiles;
    std::vector<uint32_t> followers;
};

State& S() {
    static State s;
    return s;
}

bool ValidCategory(int32_t c) {
    return c >= 0 && c < kTargetCategoryCount;
}

// Does no range check: a category of -1 would become a huge index, so outside values must pass
// ValidCategory first.
CategoryList& ListOf(int32_t c) {
    return S().lists[static_cast<size_t>(c)];
}

bool Listed(const std::vector<uint32_t>& list, uint32_t serial) {
    return std::find(list.begin(), list.end(), serial) != list.end();
}

// The pointer goes into the vector and is dead after an insert into or erase from the same list.
TargetEntry* FindEntry(int32_t c, uint32_t serial) {
    auto& e = ListOf(c).entries;
    auto it =
        std::find_if(e.begin(), e.end(), [&](const TargetEntry& t) { return t.serial == serial; });
    return it == e.end() ? nullptr : &*it;
}

// upper_bound places a newcomer behind entries of equal distance: a 5 added to 2, 5, 5, 9 lands
// just before the 9.
void InsertByDistance(int32_t c, TargetEntry entry) {
    auto& e = ListOf(c).entries;
    auto at = std::upper_bound(e.begin(), e.end(), entry.distance,
                               [](int32_t d, const TargetEntry& t) { return d < t.distance; });
    e.insert(at, entry);
}

void CloseDisplay() {
    delete GetTargetStatusGump();
    CloseTargetReticle();
}

// The current target left: the reticle goes, and a status window stays greyed with the serial
// remembered as the previous target.
void DropCurrent(uint32_t serial) {
    S().current = 0;
    CloseTargetReticle();
    // Without an open status window, or with serial 0, the previous target stays what it was.
    if (CTargetStatusGump* bar = GetTargetStatusGump(); bar && serial != 0) {
        S().previous = serial;
        bar->serial = 0;
        bar->Refresh();
    }
}

// Reads the object straight away, so callers must rule out null first.
bool Selectable(CItem* object, int32_t category) {
    return TargetLists::IsOnScreen(object, category) &&
           (object->statusFlags & kStatusFlagHidden) == 0 && !object->IsPlacementPreview();
}

void SyncCategory(int32_t c, bool (*listed)(uint32_t)) {
    // The serials are collected first because Remove erases from the very vector this loop walks.
    std::vector<uint32_t> gone;
    for (const TargetEntry& t : ListOf(c).entries) {
        if (!listed(t.serial)) {
            gone.push_back(t.serial);
        }
    }
    for (uint32_t serial : gone) {
        // Remove also drops the current target if it is this serial. The copy of a mobile in
        // category 4 stays, since just list c is touched.
        TargetLists::Remove(serial, c);
    }
}

bool Step(int32_t c, int32_t direction) {
    if (!ValidCategory(c)) {
        return false;
    }
    CategoryList& l = ListOf(c);
    auto& e = l.entries;
    auto it = std::find_if(e.begin(), e.end(),
                           [&](const TargetEntry& t) { return t.serial == l.cursor; });
    // The cursor moves from its place only while its entry is listed and its object still exists;
    // otherwise the walk starts again at the front, whichever the direction.
    if (l.cursor != 0 && it != e.end() && FindObjectBySerial(l.cursor)) {
        if (e.size() < 2) {
            return false;
        }
        const auto n = static_cast<ptrdiff_t>(e.size());
        // Adding n keeps the dividend from going negative, as % takes its sign: with 3 entries,
        // stepping back from index 0 gives (0 - 1 + 3) % 3 = 2. This holds for steps of 1 and -1.
        const ptrdiff_t i = ((it - e.begin()) + direction + n) % n;
        l.cursor = e[static_cast<size_t>(i)].serial;
        return true;
    }
    l.cursor = 0;
    if (e.empty()) {
        return false;
    }
    l.cursor = e.front().serial;
    return true;
}

}  // namespace

namespace TargetLists {

// The order of the tests decides between overlapping groups: a party member who is also in the
// hostile list counts as hostile. Null gives -1, which lets callers pass on a failed lookup.
int32_t CategoryOf(const CItem* object) {
    if (!object) {
        return -1;
    }
    if (!object->IsMobile()) {
        const bool qualifies = object->IsGameObject() && !object->IsLand() &&
                               !object->IsRangedComponent() && !object->IsBlood() &&
                               !object->IsRecolourOnlyBlood() &&
                               !IsListedSpecialId(object->graphic);
        return qualifies ? kObjectCategory : -1;
    }
    if (Listed(S().hostiles, object->serial)) {
        return 0;
    }
    if (CPartyTable::IsMember(object->serial)) {
        return 1;
    }
    if (Listed(S().followers, object->serial)) {
        return 2;
    }
    return kMobileCategory;
}

// Straight-line distance with the fraction cut off: offsets 3 and 4 give 5, offsets 1 and 1 give
// 1. An object inside containers is measured from the outermost one.
int32_t DistanceToPlayer(const CItem* object) {
    if (!g_Player || !object) {
        return -1;
    }
    if (object == g_Player) {
        return 0;
    }
    const CItem* o = object->Outermost();
    int32_t ox = o->x;
    int32_t oy = o->y;
    // A mobile is measured from its last queued step, not from the position it is being drawn at.
    if (o->IsMobile()) {
        const MobileStep step = static_cast<const CMobile*>(o)->LastQueuedPosition();
        ox = step.x;
        oy = step.y;
    }
    const double dx = std::abs(ox - g_Player->x);
    const double dy = std::abs(oy - g_Player->y);
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

// The bounds are inclusive, and the object must not be null. In the object category anything
// inside a container is refused, wherever its screen position lies.
bool IsOnScreen(const CItem* object, int32_t category) {
    const int32_t sx = object->GetScreenX();
    const int32_t sy = object->GetScreenY();
    if (sx < 0 || sx > kScreenRight || sy < 0 || sy > kScreenBottom) {
        return false;
    }
    return category != kObjectCategory || object->container == nullptr;
}

void Add(CItem* object) {
    if (!object) {
        return;
    }
    if (object->IsMobile() && static_cast<CMobile*>(object)->typedAnimationActive) {
        return;
    }
    // Keeps heavy fixed scenery out: an unmovable item of weight 91 is skipped, one of weight 90
    // is not. Mobiles and corpses pass at any weight.
    if ((object->statusFlags & kStatusFlagMovable) == 0 &&
        GetItemTileData(object->TileGraphic()).weight > kHeavyWeight && !object->IsMobile() &&
        !object->IsCorpse()) {
        return;
    }
    // The player is never listed, which is why SetCurrent and Rebuild make an exception for it.
    if (object == g_Player) {
        return;
    }
    const int32_t c = CategoryOf(object);
    if (c == -1) {
        return;
    }
    // Categories 0 to 2 hold mobiles, which are mirrored in category 4, so inserts, updates and
    // removals are done for both lists.
    const bool alsoMobile = c < kObjectCategory;
    const int32_t d = DistanceToPlayer(object);
    const bool selectable = Selectable(object, c);
    if (TargetEntry* entry = FindEntry(c, object->serial)) {
        if (selectable) {
            entry->distance = d;
            if (TargetEntry* m =
                    alsoMobile ? FindEntry(kMobileCategory, object->serial) : nullptr) {
                m->distance = d;
            }
        } else {
            // If this was the current target, the first Remove already drops it, and the second
            // one just erases the mirrored entry.
            Remove(object->serial, c);
            if (alsoMobile) {
                Remove(object->serial, kMobileCategory);
            }
        }
        return;
    }
    if (!selectable) {
        return;
    }
    InsertByDistance(c, {object->serial, d});
    // A mobile that has just become hostile, for example, is new to category 0 but may already
    // stand in category 4; the test prevents a second entry there.
    if (alsoMobile && !FindEntry(kMobileCategory, object->serial)) {
        InsertByDistance(kMobileCategory, {object->serial, d});
    }
    // Must follow the insertion, because SetCurrent accepts only listed objects and the player.
    if (object->serial == S().previous && S().current == 0) {
        SetCurrent(object);
    }
}

void Remove(uint32_t serial, int32_t category) {
    if (!ValidCategory(category)) {
        return;
    }
    // The current target is dropped whichever category is named, even if that list does not hold
    // the serial.
    if (serial == S().current) {
        DropCurrent(serial);
    }
    CategoryList& l = ListOf(category);
    // A cursor of 0 makes the next step start at the front of the list.
    if (l.cursor == serial) {
        l.cursor = 0;
    }
    auto& e = l.entries;
    auto it =
        std::find_if(e.begin(), e.end(), [&](const TargetEntry& t) { return t.serial == serial; });
    if (it != e.end()) {
        e.erase(it);
    }
}

// The lists are emptied directly rather than through Remove, which would drop the current target
// before its object had a chance to be listed again.
void Rebuild() {
    for (CategoryList& l : S().lists) {
        l.cursor = 0;
        l.entries.clear();
    }
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        Add(o);
    }
    const uint32_t current = S().current;
    if (current == 0) {
        return;
    }
    CItem* object = FindObjectBySerial(current);
    // The lookup may have failed; CategoryOf then returns -1 and the target is dropped below.
    const int32_t c = CategoryOf(object);
    const bool keep =
        object && c != -1 && g_Player && (FindEntry(c, current) != nullptr || object == g_Player);
    if (!keep) {
        DropCurrent(current);
    }
}

void SyncHostiles() {
    SyncCategory(0, [](uint32_t s) { return Listed(S().hostiles, s); });
}

void SyncFollowers() {
    SyncCategory(2, [](uint32_t s) { return Listed(S().followers, s); });
}

void SyncParty() {
    SyncCategory(1, [](uint32_t s) { return CPartyTable::IsMember(s); });
}

void ClearAll() {
    CloseDisplay();
    for (CategoryList& l : S().lists) {
        l.cursor = 0;
        l.entries.clear();
    }
    S().current = 0;
    S().previous = 0;
}

// Forgetting the previous target as well stops Add from bringing it back when its object is next
// offered.
void ClearCurrent() {
    CloseDisplay();
    S().current = 0;
    S().previous = 0;
}

uint32_t GetCurrentSerial() {
    return S().current;
}

uint32_t GetPreviousSerial() {
    return S().previous;
}

// An object that is not listed leaves the present target and its windows untouched. Null is caught
// by the -1 from CategoryOf before the serial is read.
void SetCurrent(CItem* object) {
    const int32_t c = CategoryOf(object);
    if (c == -1 || !g_Player) {
        return;
    }
    if (FindEntry(c, object->serial) || object == g_Player) {
        ShowTargetStatusGump(object->serial);
        ShowTargetReticle(object->serial);
        S().current = object->serial;
    }
}

void SetCurrentSerial(uint32_t serial) {
    S().current = serial;
}

// Replaces just the serials; entries already listed stay in their category until SyncHostiles or
// Rebuild runs.
void SetHostileSerials(std::span<const uint32_t> serials) {
    S().hostiles.assign(serials.begin(), serials.end());
}

// The span views the stored vector, so it must not be kept across the next SetHostileSerials.
std::span<const uint32_t> GetHostileSerials() {
    return S().hostiles;
}

void SetFollowerSerials(std::span<const uint32_t> serials) {
    S().followers.assign(serials.begin(), serials.end());
}

bool StepNext(int32_t category) {
    return Step(category, 1);
}

bool StepPrevious(int32_t category) {
    return Step(category, -1);
}

std::optional<TargetEntry> CursorEntry(int32_t category) {
    if (!ValidCategory(category) || ListOf(category).cursor == 0) {
        return std::nullopt;
    }
    if (TargetEntry* e = FindEntry(category, ListOf(category).cursor)) {
        return *e;
    }
    return std::nullopt;
}

std::optional<TargetEntry> Nearest(int32_t category) {
    if (!ValidCategory(category) || ListOf(category).entries.empty()) {
        return std::nullopt;
    }
    auto& e = ListOf(category).entries;
    // Only the front entry is checked for a living object. If it is gone, it is removed and this
    // call returns none; the next call tries the new front.
    if (!FindObjectBySerial(e.front().serial)) {
        Remove(e.front().serial, category);
        return std::nullopt;
    }
    // Searches the whole list because distances are updated in place: stored as 4, 7, 2, the
    // result is the entry with 2, not the front.
    return *std::min_element(e.begin(), e.end(), [](const TargetEntry& a, const TargetEntry& b) {
        return a.distance < b.distance;
    });
}

// Unlike SetCurrent, this does not need the serial to be listed, but it does test the object anew
// and removes a stale entry. It also updates the macros' last target.
void SelectEntry(uint32_t serial, int32_t category) {
    CItem* object = FindObjectBySerial(serial);
    if (!object || !Selectable(object, category)) {
        Remove(serial, category);
        return;
    }
    SetCurrentSerial(serial);
    ShowTargetStatusGump(serial);
    ShowTargetReticle(serial);
    SetMacroLastTargetSerial(serial);
}

void ReportEmptyCategory(int32_t category) {
    static constexpr uint32_t kNames[kTargetCategoryCount] = {1075669, 1075670, 1049682, 1075671,
                                                              1075672};
    if (!ValidCategory(category)) {
        return;
    }
    const std::u16string name = ClilocText(kNames[category]);
    // The category's name is filled into the message text as its argument.
    const std::u16string text = FormatClilocArgs(ClilocText(1075673), name, 1075673);
    ShowWideMessage(995, 3, text, GetLanguageCode());
}

// Views the live list, so an Add, Remove or Rebuild during iteration can invalidate the span. A
// bad category gives an empty span.
std::span<const TargetEntry> Entries(int32_t category) {
    if (!ValidCategory(category)) {
        return {};
    }
    return ListOf(category).entries;
}

bool Contains(const CItem* object, int32_t category) {
    return object && ValidCategory(category) && FindEntry(category, object->serial);
}

bool IsFollower(const CItem* object) {
    return object && Listed(S().followers, object->serial);
}

void RefreshReticleIfCurrent(uint32_t serial) {
    if (serial != 0 && serial == S().current) {
        ShowTargetReticle(serial);
    }
}

// With both flags false nothing happens; announce alone shows the other notice and leaves the
// target as it is.
void ResetDisplay(bool off, bool announce) {
    if (off) {
        ClearCurrent();
    }
    if (announce) {
        if (off) {
            ClearCurrent();
            ShowClilocNotice(1075977);
        } else {
            ShowClilocNotice(1075976);
        }
    }
}

}  // namespace TargetLists

void ShowClilocNotice(uint32_t clilocId) {
    ShowWideMessage(995, 3, ClilocText(clilocId), GetLanguageCode());
}
