// Mounts: the body a mount item shows, the mount table with riding heights, the mount's action
// for the rider's, and the rectangle of a mobile's mount frame.
#include <algorithm>
#include <array>

#include "app/data/anim_data.h"
#include "app/data/body_tables.h"
#include "app/data/def_remap.h"
#include "gfx/world/anim_frames.h"
#include "world/objects/mobile.h"
#include "world/objects/tile_data.h"

namespace {

// Graphic, body and riding height. Only 20 of the 42 graphics in kMountBodies have a row; the
// first row also supplies the height, 4, for those without one.
constexpr std::array<MountRow, 20> kMountRows = {{
    {16045, 132, 4},  {16028, 191, 4}, {16052, 122, 9}, {16027, 192, 9}, {16056, 188, 7},
    {16029, 192, 9},  {16058, 187, 7}, {16026, 193, 7}, {16059, 793, 9}, {16023, 195, -5},
    {16060, 791, -5}, {16024, 194, 1}, {16061, 794, 1}, {16020, 243, 1}, {16062, 799, 1},
    {16021, 169, -5}, {16016, 276, 1}, {16018, 284, 9}, {16017, 277, 0}, {16069, 213, 1},
}};

struct MountBody {
    uint16_t graphic;
    uint16_t body;
};

constexpr std::array<MountBody, 42> kMountBodies = {{
    {16016, 276}, {16017, 277}, {16018, 284}, {16020, 243}, {16021, 169}, {16023, 195},
    {16024, 194}, {16026, 193}, {16027, 192}, {16028, 191}, {16029, 192}, {16030, 190},
    {16032, 226}, {16033, 228}, {16034, 204}, {16035, 210}, {16036, 218}, {16037, 219},
    {16038, 220}, {16039, 116}, {16040, 117}, {16041, 114}, {16042, 115}, {16043, 170},
    {16044, 171}, {16045, 132}, {16047, 120}, {16048, 121}, {16049, 119}, {16050, 118},
    {16051, 144}, {16052, 122}, {16053, 177}, {16054, 178}, {16055, 179}, {16056, 188},
    {16058, 187}, {16059, 793}, {16060, 791}, {16061, 794}, {16062, 799}, {16069, 213},
}};

constexpr uint32_t kDefaultMountBody = 200;
constexpr int32_t kMaxMountServerFrame = 4;

}  // namespace

uint32_t GetMountBody(uint32_t mountGraphic) {
    for (const MountBody& m : kMountBodies)
        if (m.graphic == mountGraphic)
            return m.body;
    return kDefaultMountBody;
}

// Accepts exactly the bodies that GetMountBody can return: those in kMountBodies and the default
// 200. A new body in that table needs adding here too.
bool IsMountableBody(uint32_t body) {
    if ((body >= 114 && body <= 122) || (body >= 169 && body <= 171) ||
        (body >= 177 && body <= 179) || (body >= 190 && body <= 195) ||
        (body >= 218 && body <= 220))
        return true;
    static constexpr uint16_t kSingles[] = {132, 144, 187, 188, 200, 204, 210, 213, 226,
                                            228, 243, 276, 277, 284, 791, 793, 794, 799};
    return std::find(std::begin(kSingles), std::end(kSingles), body) != std::end(kSingles);
}

// A graphic without a row still gets a valid reference, to the first row, so a caller that must
// tell the two cases apart passes listed; null is accepted.
const MountRow& GetMountRow(uint32_t graphic, bool* listed) {
    for (const MountRow& row : kMountRows) {
        if (row.graphic == graphic) {
            if (listed)
                *listed = true;
            return row;
        }
    }
    if (listed)
        *listed = false;
    return kMountRows[0];
}

// Turns the rider's action r into one for the mount. On an animal body 23, 24 and 25 become 0, 1
// and 2, and 26 to 29 become 2 or 5 depending on the body's flag. What falls through, on any body,
// is kept up to 12 and becomes 13 above that.
int32_t MountAction(uint32_t mountBody, int32_t r) {
    const CMobTypeTable& t = GetBodyInfoTable();
    if (t.GetType(mountBody) == kMobAnimal) {
        if (r == 5 || r == 6 || r == 25)
            return 2;
        if (r == 23)
            return 0;
        if (r == 24)
            return 1;
        if (r >= 26 && r <= 29)
            return t.HasFlag4000(mountBody) ? 2 : 5;
    }
    return r > 12 ? 13 : r;
}

// The reverse of GetMountBody for the bodies listed, so 204 gives 16034, which maps back to 204.
// Graphic 16031 is not in kMountBodies and reaches 200 through the default there; a body not
// listed here gets 16038, the graphic of 220.
uint32_t RemappedMountGraphic(uint32_t remappedBody) {
    switch (remappedBody) {
        case 200:
            return 16031;
        case 204:
            return 16034;
        case 210:
            return 16035;
        case 213:
            return 16069;
        case 218:
            return 16036;
        case 219:
            return 16037;
        case 226:
            return 16032;
        case 228:
            return 16033;
        default:
            return 16038;
    }
}

// The outputs are written only on success; without a mount item or an animation entry they keep
// the caller's values.
bool GetMountFrameBounds(CMobile* mobile, int32_t ax, int32_t ay, int32_t& bottom, int32_t& left,
                         int32_t& top, int32_t& right, int32_t& ridingHeight) {
    CItem* mount = mobile ? mobile->layers[kLayerMount] : nullptr;
    if (!mount)
        return false;
    uint32_t body = GetMountBody(mount->graphic);
    const CBodyDefRemapTable& remap = GetDefRemapSet().body;
    bool listed = false;
    GetMountRow(mount->graphic, &listed);
    // A body remap takes precedence over the tables. Without one, a graphic with a row in
    // kMountRows keeps its table body and any other takes the body from the item itself.
    if (remap.Contains(body)) {
        body = GetItemAnimId(RemappedMountGraphic(remap.Lookup(body, 0)));
    } else if (!listed) {
        body = static_cast<uint32_t>(GetItemAnimId(mount));
    }
    int32_t action = MountAction(body, mobile->animationAction);
    const int32_t serverFrame = std::min(mobile->GetServerAction(), kMaxMountServerFrame);
    int32_t group = 0, frame = 0;
    const AnimationEntry* e =
        GetBodyAnimationEntry(body, mobile->direction, mobile->frameCounter, serverFrame,
                              mobile->serverAnimFrameCount, action, mobile->serverAnimCounter,
                              mobile->running != 0, group, frame, mobile, nullptr, false);
    if (!e)
        return false;
    const bool mirrored = IsMirroredFacing(mobile->direction);
    bottom = ay - e->centreY;
    // A mirrored frame has its centre measured from the other side. With ax 100, width 60 and
    // centreX 20, left is 80 unmirrored and 60 mirrored.
    left = ax - (mirrored ? e->width - e->centreX : e->centreX);
    top = bottom - e->height;
    right = left + e->width + e->width / 2;
    // Looked up by the item's graphic, so a remapped body does not change the height.
    ridingHeight = GetMountRow(mount->graphic).height;
    return true;
}
