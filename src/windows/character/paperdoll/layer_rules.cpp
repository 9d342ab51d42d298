/*
 * Decides from layer, graphic and animation numbers how a dressed figure is put together, without
 * drawing anything. ReadWornLayers makes the snapshot that IsLayerHidden and BuildLayerDrawOrder
 * then test. The draw order starts as one of three fixed tables, and single layers are moved in it
 * step by step, each step working on the result of the one before. PaperdollBodyFor and
 * AdjustEquipmentGump use no snapshot: they map a body to its pictures, and a picture id to the
 * one to draw.
 */
#include "windows/character/paperdoll/layer_rules.h"

#include <algorithm>
#include <initializer_list>

#include "app/data/def_remap.h"
#include "world/objects/static_item.h"

namespace {

// Each of the three tables holds the layers 1 to 25 once and must stay so, because the moves below
// look layers up by value. They differ only in the places of 13 and 19: here 19 follows 15, in the
// second table it stands just before 13, and in the third 13 comes right after 20, beneath 5, 4
// and 3.
constexpr LayerDrawOrder kOrderA = {20, 5,  4,  3,  24, 13, 17, 8, 14, 15, 19, 7, 23,
                                    22, 12, 10, 11, 16, 18, 6,  1, 2,  21, 9,  25};
constexpr LayerDrawOrder kOrderB = {20, 5,  4,  3,  24, 19, 13, 17, 8, 14, 15, 7, 23,
                                    22, 12, 10, 11, 16, 18, 6,  1,  2, 21, 9,  25};
constexpr LayerDrawOrder kOrderC = {20, 13, 5,  4,  3,  24, 17, 8, 14, 15, 19, 7, 23,
                                    22, 12, 10, 11, 16, 18, 6,  1, 2,  21, 9,  25};

constexpr uint16_t kGlovesOverHood = 5137;

bool In(int32_t v, std::initializer_list<int32_t> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

bool IsHood(uint16_t graphic) {
    return In(graphic, {8270, 8271, 9859, 9860, 9861, 9862, 12217, 12659});
}

// Gives order.size() for a layer that is not in the table, which the two move functions treat as
// nothing to do.
size_t IndexOf(const LayerDrawOrder& order, uint8_t layer) {
    return static_cast<size_t>(std::find(order.begin(), order.end(), layer) - order.begin());
}

// Takes the layer out of its place and puts it at index `to`, the entries between shifting.
void MoveTo(LayerDrawOrder& order, uint8_t layer, size_t to) {
    const size_t from = IndexOf(order, layer);
    if (from >= order.size() || to >= order.size()) {
        return;
    }
    // Rotating by one place keeps the others in sequence: in a b c d, moving a to index 2 gives b
    // c a d, and moving d to index 1 gives a d b c.
    if (from < to) {
        std::rotate(order.begin() + static_cast<ptrdiff_t>(from),
                    order.begin() + static_cast<ptrdiff_t>(from) + 1,
                    order.begin() + static_cast<ptrdiff_t>(to) + 1);
    } else {
        std::rotate(order.begin() + static_cast<ptrdiff_t>(to),
                    order.begin() + static_cast<ptrdiff_t>(from),
                    order.begin() + static_cast<ptrdiff_t>(from) + 1);
    }
}

void MoveAfter(LayerDrawOrder& order, uint8_t layer, uint8_t after) {
    const size_t from = IndexOf(order, layer);
    size_t to = IndexOf(order, after);
    if (from >= order.size() || to >= order.size()) {
        return;
    }
    // Taking out a layer that stands before `after` shifts `after` down by one, so its old index
    // is already the place behind it. In a b c d, a after c goes to index 2, giving b c a d; d
    // after a goes to index 1, giving a d b c.
    MoveTo(order, layer, from < to ? to : to + 1);
}

}  // namespace

WornLayers ReadWornLayers(const std::array<CItem*, kLayerCount>& layers) {
    WornLayers table{};
    for (size_t i = 0; i < layers.size(); ++i) {
        // An empty layer keeps the default animation -1, so rules that compare only the animation
        // are false for it without testing `worn`.
        if (const CItem* item = layers[i]) {
            table[i] = {true, item->graphic, GetItemAnimId(item)};
        }
    }
    return table;
}

bool IsLayerHidden(int32_t layer, const WornLayers& t) {
    const bool robeShape = In(t[4].anim, {491, 506, 512});
    switch (layer) {
        case 3:
            // Any item on layer 24 hides layer 3, and so does the one graphic 5137 on layer 4.
            return (t[4].worn && t[4].graphic == kGlovesOverHood) || t[24].worn;
        case 4:
            // With one of the three shapes on layer 4, an item on 23 covers it unless its
            // animation is 455 or 484. For those two the case for layer 23 below hides the item on
            // 23 instead, so the two conditions have to be changed together.
            return t[24].worn || (robeShape && ((t[23].worn && !In(t[23].anim, {455, 484})) ||
                                                (t[22].worn && t[22].anim != 553)));
        case 6:
        case 11:
            return t[22].worn && IsHood(t[22].graphic);
        case 13:
        case 19:
            return t[22].worn;
        case 17:
            return t[22].worn && t[17].anim == 568;
        case 23:
            return In(t[23].anim, {455, 484}) && robeShape;
        default:
            return false;
    }
}

LayerDrawOrder BuildLayerDrawOrder(const WornLayers& t, bool newerArt) {
    LayerDrawOrder order = kOrderB;
    // The layer-13 rules come later and override this choice: animation 528 on layer 19 picks the
    // first table, yet 921 on layer 13 with newerArt still ends with the third.
    if (In(t[19].anim, {528, 947, 975, 989})) {
        order = kOrderA;
    }
    if (t[13].worn) {
        if (t[13].anim == 538) {
            order = kOrderA;
        } else if (newerArt && t[13].anim >= 921 && t[13].anim <= 925) {
            order = kOrderC;
        }
    }
    if (t[5].worn && t[4].worn && t[4].anim == 920) {
        // Layer 4 takes the index of 5, which shifts back by one, so 20 5 4 3 becomes 20 4 5 3 and
        // layer 4 is painted beneath 5.
        MoveTo(order, 4, IndexOf(order, 5));
    }
    if (In(t[4].anim, {491, 506, 512}) && IndexOf(order, 4) < IndexOf(order, 3)) {
        // Puts 4 over 3: 5 4 3 becomes 5 3 4. The comparison of the two indexes keeps the swap
        // from undoing an order that is already right.
        std::swap(order[IndexOf(order, 4)], order[IndexOf(order, 3)]);
    }
    if (t[3].worn && t[4].worn && t[4].anim == 996) {
        // Layer 4 stands before 3 in the tables, so taking the index of 3 pushes 3 forward and
        // leaves 4 painted over it.
        MoveTo(order, 4, IndexOf(order, 3));
    }
    if (t[17].anim == 568) {
        MoveAfter(order, 17, 12);
    }
    if (t[20].anim == 896) {
        // Layer 20 opens every table as the rearmost; with this animation it is painted directly
        // over 22 instead.
        MoveAfter(order, 20, 22);
    }
    if (In(t[6].anim, {425, 513}) && In(t[10].anim, {456, 471, 472})) {
        MoveAfter(order, 10, 6);
    }
    return order;
}

// The listed bodies fix the sex themselves, apart from 987, which like the default case takes it
// from `female`: adding 1 turns 400 into 401 and picture 12 into 13. Bodies 402, 403, 607 and 608
// are marked dead but use the pictures of the living bodies. Race 2 matters only for a body that
// is not listed.
PaperdollBody PaperdollBodyFor(uint32_t body, bool female, uint16_t race) {
    const int32_t f = female ? 1 : 0;
    switch (body) {
        case 400:
        case 744:
            return {false, 400, 12, false, true};
        case 401:
        case 745:
            return {false, 401, 13, true, true};
        case 402:
            return {true, 400, 12, false, true};
        case 403:
            return {true, 401, 13, true, true};
        case 605:
            return {false, 605, 14, false, true};
        case 606:
            return {false, 606, 15, true, true};
        case 607:
            return {true, 605, 14, false, true};
        case 608:
            return {true, 606, 15, true, true};
        case 987:
            return {false, 400 + f, 12 + f, female, true};
        default:
            return race == 2 ? PaperdollBody{false, 605 + f, 14 + f, female, false}
                             : PaperdollBody{false, 400 + f, 12 + f, female, false};
    }
}

int32_t AdjustEquipmentGump(int32_t gump, int32_t layer, bool female, int32_t layer3Anim,
                            uint16_t& hue, const std::function<bool(int32_t)>& hasGump,
                            const CDefRemapTable& gumpDef, uint32_t seed) {
    struct Remap {
        int32_t from, to;
    };
    static constexpr Remap kUnderRobe[] = {
        {50423, 59992}, {50487, 59991}, {50488, 59990}, {50489, 59989}, {50552, 59988},
        {60423, 59998}, {60487, 59997}, {60488, 59996}, {60489, 59995}, {60552, 59994}};
    auto femaleVariant = [&](int32_t g) { return female && hasGump(g + 10000) ? g + 10000 : g; };
    // This must come before the layer-4 table, whose second row lists ids already raised by 10000:
    // 50423 on a female becomes 60423 when that picture exists, and then 59998.
    gump = femaleVariant(gump);
    if (layer == 4 && layer3Anim == 476) {
        for (const Remap& r : kUnderRobe) {
            if (gump == r.from) {
                gump = r.to;
                break;
            }
        }
    }
    // The range test comes before the casts to unsigned. A negative id, meaning no picture, passes
    // through unchanged.
    if (gump >= 0 && gump <= 0xFFFF && !hasGump(gump) &&
        gumpDef.Contains(static_cast<uint32_t>(gump))) {
        // The hue is looked up under the missing id, so it has to be read before gump is replaced.
        if (hue == 0) {
            if (const CDefRemapEntry* e = gumpDef.FindEntry(static_cast<uint32_t>(gump))) {
                hue = static_cast<uint16_t>(e->hue);
            }
        }
        gump = static_cast<int32_t>(gumpDef.Lookup(static_cast<uint32_t>(gump), seed));
        // A replacement below 60000 may have a female picture of its own, so 50500 can become
        // 60500; an id from 60000 up is kept as it is.
        if (gump < 60000) {
            gump = femaleVariant(gump);
        }
    }
    return gump;
}
