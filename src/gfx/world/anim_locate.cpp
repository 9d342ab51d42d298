// The choice of animation set, group and frame for a body: the body remap, the alternate
// animation sets, the layout of the file by mobile type, the default action by the mobile's
// state, and the remapping and conversion of server-requested actions.
#include <array>
#include <random>
#include <utility>

#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/data/def_remap.h"
#include "gfx/world/anim_frames.h"
#include "world/objects/mobile.h"
#include "world/objects/tile_data.h"

namespace {

// Highest action a file block can hold in the High layout (35 actions of 5 directions); it also
// matches the last slot of the action tables.
constexpr int32_t kMaxServerAction = 34;
constexpr uint32_t kTorchFlag = 0x800000;

enum class Layout { Low, Middle, High };

// A body's block is its action count times 5 directions: 22 actions in Low, 13 in Middle, 35 in
// High. The bases follow on from 200 bodies of each: 200 * 110 = 22000, and 22000 + 200 * 65 =
// 35000. The layout comes from the body's type and flags, not its number, so b may lie below 200
// or 400 and the offset turn negative.
int64_t LayoutBase(Layout layout, int64_t b) {
    switch (layout) {
        case Layout::Low:
            return b * 110;
        case Layout::Middle:
            return 22000 + (b - 200) * 65;
        default:
            return 35000 + (b - 400) * 175;
    }
}

// Group index of an action: -1 when the layout arithmetic leaves the index's range.
int32_t GroupOf(Layout layout, int64_t b, int32_t action, uint8_t facing) {
    // Low layout, b = 3, action 4, facing 5: 330 + 20 + 2 = 352. High layout with b = 1 gives a
    // base of -34825, which the range check turns into -1.
    const int64_t group = LayoutBase(layout, b) + int64_t{action} * 5 + StoredDirection(facing);
    return group >= 0 && group <= INT32_MAX ? static_cast<int32_t>(group) : -1;
}

// Flag 0x20 makes an animal follow the monster rules, where flag 0x400 wins over 0x40. Types not
// named here use the High layout.
Layout LayoutOf(uint32_t body) {
    const CMobTypeTable& t = GetBodyInfoTable();
    const int32_t type = t.GetType(body);
    if (type == kMobMonster || (type == kMobAnimal && t.HasFlag20(body)))
        return t.HasFlag400(body) ? Layout::High : t.HasFlag40(body) ? Layout::Middle : Layout::Low;
    if (type == kMobSeaMonster)
        return Layout::Low;
    if (type == kMobAnimal)
        return Layout::Middle;
    return Layout::High;
}

bool SetFilesPresent(int set) {
    // Row 0 belongs to selector 1, because selector 0 is the default set. A set counts as present
    // only with both its index and its data file.
    static constexpr int kRows[4][2] = {{DataFile::Anim2Idx, DataFile::Anim2},
                                        {DataFile::Anim3Idx, DataFile::Anim3},
                                        {DataFile::Anim4Idx, DataFile::Anim4},
                                        {DataFile::Anim5Idx, DataFile::Anim5}};
    return IsDataFilePresent(kRows[set][0]) && IsDataFilePresent(kRows[set][1]);
}

}  // namespace

uint32_t ChooseAnimationSet(uint32_t body) {
    uint8_t set = 0;
    uint32_t index = body;
    if (body < CMobTypeTable::kBodies) {
        for (int s = 0; s < kBodyConvSets; ++s) {
            const int32_t alt = GetBodyConv(body, s);
            // -1 means that the set does not list the body. A listed set with a missing file is
            // passed over, so a later set may still supply the body.
            if (alt != -1 && SetFilesPresent(s)) {
                set = static_cast<uint8_t>(s + 1);
                index = static_cast<uint32_t>(alt);
                break;
            }
        }
    }
    // Set on every call, also for the default set, so that the choice made for the previous body
    // does not linger.
    SetAnimFileSelector(set);
    return index;
}

namespace {

using ActionTable = std::array<int8_t, 35>;

// A table from its listed pairs; every other action goes to the default.
constexpr ActionTable MakeTable(std::initializer_list<std::pair<int, int>> pairs, int fallback) {
    ActionTable t{};
    for (auto& v : t)
        v = static_cast<int8_t>(fallback);
    // An action outside 0..34 in a pair would index past the array, which the compiler rejects
    // because the tables are constexpr.
    for (auto [from, to] : pairs)
        t[static_cast<size_t>(from)] = static_cast<int8_t>(to);
    return t;
}

// Applied when the remap turned a monster into a human body. Unlisted actions such as 1, 11 and 20
// become 4.
constexpr ActionTable kTableA = MakeTable({{0, 0},
                                           {2, 21},
                                           {3, 22},
                                           {4, 9},
                                           {5, 11},
                                           {6, 13},
                                           {7, 18},
                                           {8, 19},
                                           {9, 9},
                                           {10, 20},
                                           {12, 16},
                                           {13, 17},
                                           {14, 16},
                                           {15, 30},
                                           {16, 30},
                                           {17, 5},
                                           {18, 6},
                                           {19, 1},
                                           {21, 20}},
                                          4);
// Applied when a monster became an animal, and also to bodies with flag 0x40 but not 0x20. Its
// results stay within 0..12, the 13 actions of the Middle layout.
constexpr ActionTable kTableB = MakeTable({{0, 0},
                                           {2, 8},
                                           {3, 12},
                                           {4, 5},
                                           {5, 6},
                                           {6, 5},
                                           {7, 5},
                                           {8, 5},
                                           {9, 5},
                                           {10, 7},
                                           {11, 3},
                                           {12, 5},
                                           {13, 5},
                                           {14, 5},
                                           {17, 9},
                                           {18, 10},
                                           {19, 1},
                                           {21, 7}},
                                          2);
// Applied when a monster became a sea monster. It differs from table B at 3, 11, 17 and 18, which
// keeps its results at 8 or below, the limit ServerAction sets for sea monsters.
constexpr ActionTable kTableC = MakeTable({{0, 0},
                                           {2, 8},
                                           {3, 8},
                                           {4, 5},
                                           {5, 6},
                                           {6, 5},
                                           {7, 5},
                                           {8, 5},
                                           {9, 5},
                                           {10, 7},
                                           {12, 5},
                                           {13, 5},
                                           {14, 5},
                                           {17, 3},
                                           {18, 4},
                                           {19, 1},
                                           {21, 7}},
                                          2);
// Applied when an animal became a monster; its results stay below the 22 actions of the Low
// layout.
constexpr ActionTable kTableD = MakeTable({{0, 0},
                                           {1, 19},
                                           {3, 11},
                                           {5, 4},
                                           {6, 5},
                                           {7, 10},
                                           {8, 2},
                                           {9, 17},
                                           {10, 18},
                                           {11, 10},
                                           {12, 3}},
                                          1);
// Table A with one more pair: 11 gives 3 here instead of the default 4. Used for bodies with flag
// 0x400.
constexpr ActionTable kTableE =
    MakeTable({{0, 0},   {2, 21},  {3, 22},  {4, 9},  {5, 11},  {6, 13},  {7, 18},
               {8, 19},  {9, 9},   {10, 20}, {11, 3}, {12, 16}, {13, 17}, {14, 16},
               {15, 30}, {16, 30}, {17, 5},  {18, 6}, {19, 1},  {21, 20}},
              4);

int32_t Map(const ActionTable& t, int32_t action) {
    // The last slot is never listed: it holds the default.
    return action >= 0 && action < static_cast<int32_t>(t.size()) ? t[static_cast<size_t>(action)]
                                                                  : t.back();
}

std::function<uint32_t()>& FrameRandomSource() {
    static std::function<uint32_t()> source;
    return source;
}

// The built-in engine has a fixed seed, so without a caller's source each run of the program draws
// the same sequence.
uint32_t NextRandom() {
    if (FrameRandomSource())
        return FrameRandomSource()();
    static std::minstd_rand engine(1);
    return static_cast<uint32_t>(engine());
}

int32_t MapTableF(int32_t action, bool flag2) {
    switch (action) {
        case 0:
            return 0;
        case 1:
            return 19;
        case 5:
        case 6:
            // Without the flag each call draws afresh, so the same request can answer 5 once and 6
            // the next time. No other action uses up a random number.
            return flag2 ? 4 : (NextRandom() & 1 ? 6 : 5);
        case 8:
            return 2;
        case 9:
            return 17;
        case 10:
            return flag2 ? 17 : 18;
        case 12:
            return 3;
        default:
            return 1;
    }
}

bool InList(int32_t id, std::initializer_list<int32_t> list) {
    for (int32_t v : list)
        if (v == id)
            return true;
    return false;
}

bool IsTwoHandedStance(int32_t id) {
    return InList(id, {611, 612, 613, 614, 615, 616, 617, 621, 624, 626, 628, 634, 636, 639, 641,
                       646, 648, 649, 651});
}

// Held items with these animation ids keep the empty-handed walk and run in DefaultAction.
bool IsPlainRun(int32_t id) {
    return InList(id, {576, 577, 578, 579, 580, 581, 582, 992, 993});
}

// Answers -1 for no mobile or an empty layer, a value found in none of the id lists.
int32_t WornAnim(const CMobile* m, int32_t layer) {
    const CItem* item = m ? m->layers[static_cast<size_t>(layer)] : nullptr;
    return item ? GetItemAnimId(item) : -1;
}

// The default action and its frame cycle length from the type and the mobile's state.
std::pair<int32_t, int32_t> DefaultAction(uint32_t body, const CMobile* m, bool running) {
    const CMobTypeTable& t = GetBodyInfoTable();
    const int32_t type = t.GetType(body);
    // Without a mobile the body counts as moving, so an object that is not a mobile gets the
    // walking or running action.
    const bool standing = m && m->standing;
    const bool moving = !standing;
    if (type == kMobMonster || (type == kMobAnimal && t.HasFlag20(body))) {
        // These bodies play action 0 whether they stand or move.
        if (t.HasFlag400(body))
            return {0, 10};
        if (t.HasFlag40(body))
            return standing ? std::pair{2, 1} : std::pair{running ? 1 : 0, 5};
        // A standing monster holds one still frame, unless flag 0x04 gives it the six-frame idle
        // action 8.
        if (standing)
            return t.HasFlag04(body) ? std::pair{8, 6} : std::pair{1, 1};
        return {running && t.HasFlag08(body) ? 19 : 0, 10};
    }
    if (type == kMobSeaMonster)
        return standing ? std::pair{2, 1} : std::pair{running ? 1 : 0, 10};
    if (type == kMobAnimal)
        return standing ? std::pair{2, 1} : std::pair{running ? 1 : 0, 5};
    // Tests the mobile's own graphic, not the body passed in, which may be a worn item or a
    // remapped body.
    const bool mounted = m && t.IsHuman(m->graphic) && m->layers[kLayerMount];
    const CItem* hand = m ? m->layers[2] : nullptr;
    // True only while the body being located is the animation of the item in layer 2 itself, so
    // the other bodies drawn for the same mobile keep their usual action.
    const bool torch = hand && GetItemAnimId(hand) == static_cast<int32_t>(body) &&
                       (GetItemTileFlags(hand->TileGraphic()) & kTorchFlag) != 0;
    // A dead mobile stands and walks as in peace even with war mode on.
    const bool war = m && m->warMode && !m->IsDead();
    if (standing) {
        // The mount is tested before war mode, so a rider's stance is the same in war and peace.
        if (mounted)
            return torch ? std::pair{28, 7} : std::pair{25, 1};
        if (!war)
            return torch ? std::pair{0, 10} : std::pair{4, 1};
        if (torch)
            return {2, 10};
        if (IsTwoHandedStance(WornAnim(m, 1)) || IsTwoHandedStance(WornAnim(m, 2)))
            return {8, 1};
        return {7, 1};
    }
    if (moving && mounted)
        return {running ? 24 : 23, 5};
    // War mode has no effect on a run; only the kind of item held chooses between 2 and 3.
    if (running)
        return {!hand || IsPlainRun(GetItemAnimId(hand)) ? 2 : 3, 10};
    if (!war)
        return {hand && !IsPlainRun(GetItemAnimId(hand)) ? 1 : 0, 10};
    return {15, 10};
}

// Remap, conversion and flag adjustments of a server-requested action.
int32_t ServerAction(uint32_t body, int32_t q, int32_t sourceType) {
    const CMobTypeTable& t = GetBodyInfoTable();
    const int32_t type = t.GetType(body);
    // Comes before the table lookup, so the table is asked for the replacement number and not for
    // 12.
    if (q == 12 && !t.IsHumanOrEquipment(body))
        q = type == kMobMonster ? 4 : (type == kMobSeaMonster || type == kMobAnimal) ? 5 : 16;
    CDefRemapSet& defs = GetDefRemapSet();
    const CDefRemapTable* table = type == kMobMonster      ? &defs.anim3
                                  : type == kMobSeaMonster ? &defs.anim4
                                  : type == kMobAnimal     ? &defs.anim1
                                                           : &defs.anim2;
    // The lookup takes an unsigned number, so a negative action must not reach it.
    if (q >= 0 && table->Contains(static_cast<uint32_t>(q))) {
        q = static_cast<int32_t>(table->Lookup(static_cast<uint32_t>(q), 0));
        // Keeps a table result within the type's actions: 0..21, 0..8 and 0..12. Results for the
        // remaining types are not limited here.
        if (type == kMobMonster && q > 21)
            q = 1;
        else if (type == kMobSeaMonster && q > 8)
            q = 2;
        else if (type == kMobAnimal && q > 12)
            q = 2;
        // A table hit also switches off the conversion between types below; otherwise the number
        // would be translated twice.
        sourceType = -1;
    }
    // The source type is set only when the body remap changed the type. Pairs not listed here,
    // such as human to monster, leave the action alone.
    if (sourceType == kMobMonster && type == kMobHuman)
        q = Map(kTableA, q);
    else if (sourceType == kMobMonster && type == kMobAnimal)
        q = Map(kTableB, q);
    else if (sourceType == kMobMonster && type == kMobSeaMonster)
        q = Map(kTableC, q);
    else if (sourceType == kMobAnimal && type == kMobMonster)
        q = Map(kTableD, q);
    // Precedes table E, so a body with only flags 0x80 and 0x400 turns 4 into 5 and then into 11,
    // where flag 0x400 alone gives 9.
    if (t.HasFlag80(body) && q == 4)
        q = 5;
    // Only the first matching flag of this chain applies. Under 0x200, actions 0..6, 17 and 18
    // pass unchanged.
    if (t.HasFlag200(body)) {
        if (q >= 7 && q <= 16)
            q = 4;
        else if (q == 19)
            q = 0;
        else if (q > 19)
            q = 1;
    } else if (t.HasFlag100(body)) {
        if (q == 10 || q == 15 || q == 16)
            q = 1;
        else if (q == 11)
            q = 17;
    } else if (t.HasFlag01(body)) {
        if (q == 21)
            q = 10;
    } else if (t.HasFlag400(body)) {
        q = Map(kTableE, q);
    }
    // Applied on top of the chain above: with flags 0x200 and 0x20, action 9 first becomes 4 and
    // then 1. Flag 0x20 wins over 0x40.
    if (t.HasFlag20(body))
        q = MapTableF(q, t.HasFlag02(body));
    else if (t.HasFlag40(body))
        q = Map(kTableB, q);
    return q;
}

}  // namespace

void SetAnimationRandomSource(std::function<uint32_t()> source) {
    // An empty function tests false in NextRandom, which is how nullptr brings the built-in
    // generator back.
    FrameRandomSource() = std::move(source);
}

int32_t LocateAnimationFrames(uint32_t body, uint8_t facing, int32_t stepCounter,
                              int32_t serverFrame, int32_t, int32_t& action, int32_t repeatIndex,
                              bool running, int32_t& groupIndex, int32_t& frameIndex,
                              CItem* object) {
    // Leaves the file selector and the action as they were.
    if (body == 0) {
        groupIndex = 0;
        frameIndex = 0;
        return 0;
    }
    const CMobTypeTable& t = GetBodyInfoTable();
    int32_t sourceType = -1;
    const CBodyDefRemapTable& remap = GetDefRemapSet().body;
    if (remap.Contains(body)) {
        const uint32_t to = remap.Lookup(body, 0);
        // The old type is kept only when it differs, since ServerAction takes -1 to mean that no
        // conversion is needed. The remap is looked up once, not followed further.
        if (t.GetType(to) != t.GetType(body))
            sourceType = t.GetType(body);
        body = to;
    }
    // Runs before the range check, so the selector is set even when the body ends up with no
    // group.
    const uint32_t index = ChooseAnimationSet(body);
    groupIndex = -1;
    frameIndex = 0;
    if (body >= CMobTypeTable::kBodies)
        return static_cast<int32_t>(index);
    const Layout layout = LayoutOf(body);
    CMobile* m = object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
    // A negative server frame asks for the default action: the incoming action is ignored and
    // overwritten. Otherwise the action is a request to be converted.
    if (serverFrame < 0) {
        auto [a, cycle] = DefaultAction(body, m, running);
        action = a;
        if (m)
            m->animationAction = a;
        // The layout comes from the remapped body, but the position within it from the index in
        // the chosen file; the two numbers can differ.
        groupIndex = GroupOf(layout, index, a, facing);
        // The second modulo keeps a negative counter in range: -3 with a cycle of 10 gives frame
        // 7.
        frameIndex = cycle == 1 ? 0 : ((stepCounter % cycle) + cycle) % cycle;
        return static_cast<int32_t>(index);
    }
    // The repeat index is added to the action number before conversion: action 4 with repeat 1 is
    // handled as a request for 5.
    const int32_t q = ServerAction(body, action + repeatIndex, sourceType);
    // The caller's action now holds the converted number; passing it in again would convert it a
    // second time.
    action = q;
    if (m)
        m->animationAction = q;
    // The frame lookup uses only the low seven bits, so 133 shows action 5 while the mobile keeps
    // 133. The sign test is needed because the mask would turn -126 into 2.
    const int32_t shown = q & 0x7F;
    if (q >= 0 && shown <= kMaxServerAction) {
        groupIndex = GroupOf(layout, index, shown, facing);
        frameIndex = serverFrame;
    } else {
        // Out of range, the first frame of action 0 is shown, though the caller and the mobile
        // still receive the converted number.
        groupIndex = GroupOf(layout, index, 0, facing);
        frameIndex = 0;
    }
    return static_cast<int32_t>(index);
}

int32_t LocateDeathAnimation(uint32_t body, uint8_t facing, int32_t& groupIndex,
                             int32_t& frameIndex) {
    const CBodyDefRemapTable& corpse = GetDefRemapSet().corpse;
    // Corpses have a remap table of their own, so a dead body may map differently from the living
    // one.
    if (corpse.Contains(body))
        body = corpse.Lookup(body, 0);
    const uint32_t index = ChooseAnimationSet(body);
    groupIndex = -1;
    // The lying frame is 5 except in the Low layout, which uses 3.
    frameIndex = 5;
    if (body >= CMobTypeTable::kBodies)
        return static_cast<int32_t>(index);
    const bool second = (facing & 0x80) != 0;
    const CMobTypeTable& t = GetBodyInfoTable();
    const int32_t type = t.GetType(body);
    Layout layout = Layout::High;
    // These High values stay in force for humans, the remaining types, and monsters with flag
    // 0x400 but not 0x40.
    int32_t action = second ? 22 : 21;
    if (type == kMobMonster || (type == kMobAnimal && t.HasFlag20(body))) {
        if (t.HasFlag40(body)) {
            layout = Layout::Middle;
            action = second ? 12 : 8;
        } else if (!t.HasFlag400(body)) {
            layout = Layout::Low;
            action = second ? 3 : 2;
            frameIndex = 3;
        }
    } else if (type == kMobSeaMonster) {
        layout = Layout::Low;
        // Sea monsters have a single death action, so bit 7 makes no difference to them.
        action = 8;
    } else if (type == kMobAnimal) {
        layout = Layout::Middle;
        action = second ? 12 : 8;
    }
    // Body index 5 in the Low layout with facing 0x83: bit 7 picks action 3 and facing 3 is
    // direction 0, so the group is 550 + 15 + 0 = 565.
    groupIndex = GroupOf(layout, index, action, facing & 7);
    return static_cast<int32_t>(index);
}
