// The worn-layer rules on layer snapshots: what covers what, the draw order and its moves, the
// paperdoll picture of each body, and the adjustment of an equipment gump.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/data/def_remap.h"
#include "windows/character/paperdoll/layer_rules.h"

namespace {

// One worn item as a test row states it: the layer is the index into the table, the graphic and
// animation are what the rules look at.
struct Worn {
    int32_t layer;
    uint16_t graphic;
    int32_t anim;
};

// Value-initialising the table leaves the layers that are not listed empty. The layer is used as
// an index without a range check, so it has to be a valid slot; a layer listed twice keeps its
// last row.
WornLayers Table(std::initializer_list<Worn> items) {
    WornLayers t{};
    for (const Worn& w : items) {
        t[static_cast<size_t>(w.layer)] = {true, w.graphic, w.anim};
    }
    return t;
}

// Asks about every layer, worn or not, so an empty layer can be reported too: an item on 24 alone
// gives {3, 4}. The result is ascending, and the expected lists have to be written in that order
// to compare equal.
std::vector<int32_t> Hidden(const WornLayers& t) {
    std::vector<int32_t> out;
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        if (IsLayerHidden(layer, t)) {
            out.push_back(layer);
        }
    }
    return out;
}

// A layer missing from the order gives order.size(), not an error.
size_t Pos(const LayerDrawOrder& order, int32_t layer) {
    return static_cast<size_t>(std::find(order.begin(), order.end(), layer) - order.begin());
}

// The three base orders differ only in where 13 and 19 stand. Here 13 follows 24 and 19 follows
// 15; kB moves 19 up between 24 and 13, and kC moves 13 to second place, directly after 20.
constexpr LayerDrawOrder kA = {20, 5,  4,  3,  24, 13, 17, 8, 14, 15, 19, 7, 23,
                               22, 12, 10, 11, 16, 18, 6,  1, 2,  21, 9,  25};
constexpr LayerDrawOrder kB = {20, 5,  4,  3,  24, 19, 13, 17, 8, 14, 15, 7, 23,
                               22, 12, 10, 11, 16, 18, 6,  1,  2, 21, 9,  25};
constexpr LayerDrawOrder kC = {20, 13, 5,  4,  3,  24, 17, 8, 14, 15, 19, 7, 23,
                               22, 12, 10, 11, 16, 18, 6,  1, 2,  21, 9,  25};

// Some rules need the animations of two layers at once: 512 on layer 4 is hidden under a robe of
// animation 554 but stays under 553, while 13 and 19 go in both cases.
TEST(IsLayerHidden, CoveringItemsHideWhatLiesUnderThem) {
    struct Case {
        const char* what;
        WornLayers table;
        std::vector<int32_t> hidden;
    } cases[] = {
        {"nothing worn hides nothing", Table({}), {}},
        {"a hooded robe hides the helm and the hair, and as any robe 13 and 19",
         Table({{22, 8270, 600}, {6, 1, 1}, {11, 2, 2}}),
         {6, 11, 13, 19}},
        {"a plain robe leaves the helm and hair",
         Table({{22, 7939, 600}, {6, 1, 1}, {11, 2, 2}}),
         {13, 19}},
        {"every hood graphic counts", Table({{22, 12659, 600}}), {6, 11, 13, 19}},
        {"legs on 24 hide both 3 and 4", Table({{24, 5, 5}}), {3, 4}},
        {"graphic 5137 on layer 4 hides layer 3", Table({{4, 5137, 1}}), {3}},
        {"a skirt shape under a cloak of another cut is hidden",
         Table({{4, 9, 491}, {23, 9, 300}}),
         {4}},
        {"the cloak cut 455 over the skirt shape hides the cloak instead",
         Table({{4, 9, 506}, {23, 9, 455}}),
         {23}},
        {"a robe 553 over the skirt shape leaves it", Table({{4, 9, 512}, {22, 9, 553}}), {13, 19}},
        {"a robe of another cut over it hides it", Table({{4, 9, 512}, {22, 9, 554}}), {4, 13, 19}},
        {"layer 17 of animation 568 goes under a robe",
         Table({{17, 9, 568}, {22, 9, 600}}),
         {13, 17, 19}},
        {"layer 17 of another animation stays", Table({{17, 9, 567}, {22, 9, 600}}), {13, 19}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hidden(c.table), c.hidden) << c.what;
    }
}

// Animation 923 on layer 13 selects kC only with the newer art and otherwise leaves the default
// kB. When 13 and 19 are both worn, 921 on layer 13 decides.
TEST(BuildLayerDrawOrder, TheTableFollowsLayers19And13) {
    struct Case {
        const char* what;
        WornLayers table;
        bool newerArt;
        LayerDrawOrder order;
    } cases[] = {
        {"nothing worn: the default", Table({}), false, kB},
        {"layer 19 of animation 947", Table({{19, 1, 947}}), false, kA},
        {"layer 13 of animation 538", Table({{13, 1, 538}}), false, kA},
        {"layer 13 of 923 with the newer art", Table({{13, 1, 923}}), true, kC},
        {"layer 13 of 923 without it", Table({{13, 1, 923}}), false, kB},
        {"layer 13 of 921 wins over layer 19", Table({{19, 1, 528}, {13, 1, 921}}), true, kC},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildLayerDrawOrder(c.table, c.newerArt), c.order) << c.what;
    }
}

TEST(BuildLayerDrawOrder, AnimationsMoveSingleLayers) {
    // 920 on layer 4 with layer 5 worn: layer 4 takes layer 5's place, in front of it.
    LayerDrawOrder o = BuildLayerDrawOrder(Table({{5, 1, 1}, {4, 1, 920}}), false);
    // The default order starts 20, 5, 4, 3; after the move it starts 20, 4, 5, 3.
    EXPECT_EQ(Pos(o, 4), 1u);
    EXPECT_EQ(Pos(o, 5), 2u);
    // Not without layer 5.
    EXPECT_EQ(BuildLayerDrawOrder(Table({{4, 1, 920}}), false), kB);
    // The skirt shapes swap 4 and 3.
    o = BuildLayerDrawOrder(Table({{4, 1, 491}}), false);
    // Only layer 4 is worn here, so this swap, unlike the move for 920, does not depend on the
    // other layer being worn.
    EXPECT_LT(Pos(o, 3), Pos(o, 4));
    // 996 on layer 4 with layer 3 worn: layer 4 takes layer 3's place, in front of it.
    o = BuildLayerDrawOrder(Table({{3, 1, 1}, {4, 1, 996}}), false);
    EXPECT_EQ(Pos(o, 3), 2u);
    EXPECT_EQ(Pos(o, 4), 3u);
    // 568 on 17 goes directly after 12; 896 on 20 directly after 22.
    o = BuildLayerDrawOrder(Table({{17, 1, 568}, {20, 1, 896}}), false);
    // The places are compared relative to each other because both moves happen in one build:
    // taking 20 and 17 out of kB shifts 22 from index 13 to 11, then 20 lands at 12, 12 at 13 and
    // 17 at 14.
    EXPECT_EQ(Pos(o, 17), Pos(o, 12) + 1);
    EXPECT_EQ(Pos(o, 20), Pos(o, 22) + 1);
    // 425 or 513 on 6 with 456, 471 or 472 on 10: 10 directly after 6.
    for (int32_t helm : {425, 513}) {
        for (int32_t neck : {456, 471, 472}) {
            o = BuildLayerDrawOrder(Table({{6, 1, helm}, {10, 1, neck}}), false);
            EXPECT_EQ(Pos(o, 10), Pos(o, 6) + 1) << helm << " " << neck;
        }
    }
    EXPECT_EQ(BuildLayerDrawOrder(Table({{6, 1, 425}, {10, 1, 455}}), false), kB);
    // Every move keeps each layer once.
    std::set<uint8_t> layers(o.begin(), o.end());
    // Here o is the last order of the loop above, for 513 and 472. A set drops duplicates, so 25
    // distinct values mean that the move neither lost a layer nor doubled one.
    EXPECT_EQ(layers.size(), 25u);
}

// For bodies with a picture of their own the female flag is ignored: 744 with the flag set still
// gets picture 12. Body 987 follows the flag, and an unlisted body such as 50 is chosen by race
// and flag and loses the partial hue.
TEST(PaperdollBodyFor, EachBodyHasItsPicture) {
    struct Case {
        uint32_t body;
        bool female;
        uint16_t race;
        PaperdollBody expected;
    } cases[] = {
        {400, false, 0, {false, 400, 12, false, true}},
        {744, true, 0, {false, 400, 12, false, true}},
        {401, false, 0, {false, 401, 13, true, true}},
        {745, false, 0, {false, 401, 13, true, true}},
        {402, false, 0, {true, 400, 12, false, true}},
        {403, false, 0, {true, 401, 13, true, true}},
        {605, false, 0, {false, 605, 14, false, true}},
        {606, false, 0, {false, 606, 15, true, true}},
        {607, false, 0, {true, 605, 14, false, true}},
        {608, false, 0, {true, 606, 15, true, true}},
        {987, true, 0, {false, 401, 13, true, true}},
        {987, false, 0, {false, 400, 12, false, true}},
        {50, true, 2, {false, 606, 15, true, false}},
        {50, false, 1, {false, 400, 12, false, false}},
    };
    for (const Case& c : cases) {
        const PaperdollBody b = PaperdollBodyFor(c.body, c.female, c.race);
        EXPECT_EQ(b.dead, c.expected.dead) << c.body;
        EXPECT_EQ(b.equipmentBase, c.expected.equipmentBase) << c.body;
        EXPECT_EQ(b.bodyGump, c.expected.bodyGump) << c.body;
        EXPECT_EQ(b.female, c.expected.female) << c.body;
        EXPECT_EQ(b.partialHue, c.expected.partialHue) << c.body;
    }
}

TEST(AdjustEquipmentGump, FemaleVariantsRobeRemapsAndTheGumpDefFallback) {
    const std::set<int32_t> existing = {50100, 60100, 50423, 59992, 60200, 50300};
    // Stands in for the lookup of existing pictures, so each row depends on the set above alone
    // and needs no gump files.
    auto has = [&](int32_t g) { return existing.count(g) != 0; };
    CDefRemapTable def;
    def.Insert(50500, CDefRemapEntry{{50100}, 33});
    def.Insert(50600, CDefRemapEntry{{50300}, 0});
    // Picture 50423 exists, so this entry must not be applied; a result of 50100 or a hue of 44
    // would show that the fallback ran too early.
    def.Insert(50423, CDefRemapEntry{{50100}, 44});
    struct Case {
        const char* what;
        int32_t gump, layer;
        bool female;
        int32_t layer3Anim;
        uint16_t hue;
        int32_t expected;
        uint16_t expectedHue;
    } cases[] = {
        {"a female body takes G + 10000 when it exists", 50100, 5, true, -1, 0, 60100, 0},
        {"a male body keeps G", 50100, 5, false, -1, 0, 50100, 0},
        {"no female variant: G", 50423, 5, true, -1, 0, 50423, 0},
        {"layer 4 over 476 takes the remapped picture", 50423, 4, false, 476, 0, 59992, 0},
        {"not on another layer", 50423, 5, false, 476, 0, 50423, 0},
        {"a missing picture listed in gump.def: its replacement and hue", 50500, 5, false, -1, 0,
         50100, 33},
        {"the item's own hue stays", 50500, 5, false, -1, 7, 50100, 7},
        {"the replacement gets its female variant again", 50500, 5, true, -1, 0, 60100, 33},
        {"a listed picture that exists is kept", 50423, 5, false, -1, 0, 50423, 0},
        {"a missing picture nowhere listed stays missing", 50999, 5, false, -1, 0, 50999, 0},
    };
    for (const Case& c : cases) {
        // The hue goes in and comes back through the same variable, so each row works on a copy.
        // For 50500 on a female body, the missing picture becomes 50100 with hue 33, and then
        // 60100 because that variant exists.
        uint16_t hue = c.hue;
        EXPECT_EQ(AdjustEquipmentGump(c.gump, c.layer, c.female, c.layer3Anim, hue, has, def, 1),
                  c.expected)
            << c.what;
        EXPECT_EQ(hue, c.expectedHue) << c.what;
    }
}

}  // namespace
