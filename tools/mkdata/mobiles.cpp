/*
 * Draws people, animals and clothes from jointed poses and stores them as animation frames,
 * inventory art and paperdoll gumps, with tile data for the clothes. PoseOf builds the body parts
 * for one moment of a motion, Render projects them through a depth buffer and keeps one layer's
 * pixels, and GroupBytes packs one direction's frames with a shared palette. AddBody repeats this
 * for each action and direction. Clothes are rendered together with the male body and then picked
 * out, so they line up with its frames. The loops over kWornItems rely on its order of shirt,
 * trousers, hat.
 */
#include "tools/mkdata/mobiles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "testkit/anim_writer.h"
#include "testkit/art_writer.h"
#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

constexpr float kPi = 3.14159265f;

// Shirt, Pants and Hat are kinds of their own because each worn item is stored under its own
// animation body, just like a creature.
enum class Kind { Male, Female, Horse, Wolf, Shirt, Pants, Hat };
enum class Motion { Walk, Run, Stand };

// Which picture a part belongs to: the bare body or one worn layer.
enum class Layer { Body, Shirt, Pants, Hat };

struct Point3 {
    float f, s, h;  // forward, sideways (to the figure's right), up; pixels
};

// A capsule: the line from a to b thickened by radius. With a equal to b it is a ball, as the head
// and the eyes are.
struct Part {
    Point3 a, b;
    float radius;
    Rgb colour;
    Layer layer;
};

struct Pose {
    std::vector<Part> parts;
};

constexpr Rgb kSkin{224, 172, 128};
constexpr Rgb kHairMale{92, 58, 30};
constexpr Rgb kHairFemale{176, 120, 50};
constexpr Rgb kShirt{60, 90, 160};
constexpr Rgb kPants{110, 84, 60};
constexpr Rgb kHat{150, 40, 40};

// A walking or running human: legs and arms swing opposite each other with the phase.
Pose HumanPose(bool female, Motion motion, float phase) {
    Pose p;
    // The largest leg angle, in radians. Standing sets both this and the bob to 0, so the pose
    // then no longer depends on the phase.
    float swing = motion == Motion::Stand ? 0 : motion == Motion::Run ? 0.75f : 0.45f;
    float lean = motion == Motion::Run ? 3 : 0;
    // The absolute sine peaks twice in a cycle, so the body rises once for each step, by at most
    // 1.5 pixels.
    float bob = motion == Motion::Stand ? 0 : std::fabs(std::sin(phase)) * 1.5f;
    float hip = 28 + bob, shoulder = 46 + bob;
    float shoulderWidth = female ? 5 : 6.5f;
    for (int side = -1; side <= 1; side += 2) {
        float angle = std::sin(phase) * swing * static_cast<float>(side);
        // The half turn between the sides lets the knees bend in alternate halves of the cycle.
        // Only the joint moves: the foot subtracts the same amount again and stays at sin(angle) *
        // 26.
        float knee = std::max(0.0f, -std::cos(phase + (side > 0 ? 0 : kPi))) * swing * 6;
        Point3 top{0, 3.0f * static_cast<float>(side), hip};
        Point3 kneePt{std::sin(angle) * 14 + knee, top.s, hip - std::cos(angle) * 14};
        // Standing, a hip at 28 gives a knee at 14 and a foot at 1, the lowest height the clamp
        // allows.
        Point3 foot{kneePt.f + std::sin(angle) * 12 - knee, top.s, std::max(1.0f, kneePt.h - 13)};
        p.parts.push_back({top, kneePt, 3.6f, kSkin, Layer::Body});
        p.parts.push_back({kneePt, foot, 3.0f, kSkin, Layer::Body});
        // Trousers follow the same bones as the skin with a radius 0.6 larger, so they cover the
        // leg from every direction.
        p.parts.push_back({top, kneePt, 4.2f, kPants, Layer::Pants});
        p.parts.push_back({kneePt, foot, 3.6f, kPants, Layer::Pants});
        p.parts.push_back({foot, {foot.f + 4, foot.s, 1}, 2.2f, {50, 36, 24}, Layer::Body});
        // The minus sign sends the arm against the leg of its own side, with four fifths of its
        // angle.
        float arm = -angle * 0.8f;
        Point3 sh{lean, shoulderWidth * static_cast<float>(side), shoulder};
        Point3 elbow{sh.f + std::sin(arm) * 10, sh.s * 1.1f, shoulder - std::cos(arm) * 10};
        Point3 hand{elbow.f + std::sin(arm + 0.3f) * 9, elbow.s, elbow.h - std::cos(arm) * 9};
        p.parts.push_back({sh, elbow, 2.6f, kSkin, Layer::Body});
        p.parts.push_back({elbow, hand, 2.3f, kSkin, Layer::Body});
        // The sleeve ends at the elbow; the forearm has no shirt part and stays bare.
        p.parts.push_back({sh, elbow, 3.3f, kShirt, Layer::Shirt});
    }
    Point3 waist{lean * 0.3f, 0, hip + 1}, chest{lean, 0, shoulder};
    p.parts.push_back({waist, chest, female ? 5.5f : 6.5f, kSkin, Layer::Body});
    p.parts.push_back({waist, chest, female ? 6.3f : 7.3f, kShirt, Layer::Shirt});
    p.parts.push_back(
        {waist, {waist.f, 0, waist.h - 3}, female ? 6.5f : 5.5f, kPants, Layer::Pants});
    Point3 head{lean + 0.5f, 0, shoulder + 9};
    p.parts.push_back({head, head, 5.2f, kSkin, Layer::Body});
    // Eyes on the face's front; from behind the head hides them.
    for (int side = -1; side <= 1; side += 2)
        p.parts.push_back({{head.f + 4.6f, 1.7f * static_cast<float>(side), head.h + 1.2f},
                           {head.f + 4.6f, 1.7f * static_cast<float>(side), head.h + 1.2f},
                           0.6f,
                           {40, 30, 30},
                           Layer::Body});
    Rgb hair = female ? kHairFemale : kHairMale;
    // The hair sits behind the face and runs down to 9 pixels below the head's centre for the
    // woman, 1 pixel for the man.
    p.parts.push_back({{head.f - 1.5f, 0, head.h + 1.5f},
                       {head.f - 3.0f, 0, head.h - (female ? 9 : 1)},
                       female ? 4.6f : 4.6f,
                       hair,
                       Layer::Body});
    p.parts.push_back({{head.f, 0, head.h + 4}, {head.f, 0, head.h + 8}, 4.0f, kHat, Layer::Hat});
    p.parts.push_back(
        {{head.f - 7, 0, head.h + 3.5f}, {head.f + 7, 0, head.h + 3.5f}, 1.6f, kHat, Layer::Hat});
    return p;
}

// A four-legged animal; `scale` 1 is a horse.
Pose BeastPose(bool horse, Motion motion, float phase) {
    Pose p;
    // The wolf is the horse's skeleton at 0.55 of its size, so every length below has to be
    // multiplied by k to keep the proportions.
    float k = horse ? 1.0f : 0.55f;
    Rgb coat = horse ? Rgb{130, 84, 50} : Rgb{120, 118, 112};
    Rgb dark = Scale(coat, 0.6f);
    float swing = motion == Motion::Stand ? 0 : motion == Motion::Run ? 0.7f : 0.4f;
    float height = 30 * k;
    // Legs 0 and 1 are in front, 2 and 3 behind, the even ones on the left. Legs 0 and 3 share a
    // phase and the other two are half a cycle away, so diagonal pairs move together as in a trot.
    for (int leg = 0; leg < 4; ++leg) {
        float along = leg < 2 ? 14 * k : -14 * k;
        float side = (leg % 2 ? 1.0f : -1.0f) * 5 * k;
        float offset = (leg == 0 || leg == 3) ? 0 : kPi;
        float angle = std::sin(phase + offset) * swing;
        Point3 top{along, side, height};
        Point3 knee{along + std::sin(angle) * 14 * k, side, height - std::cos(angle) * 14 * k};
        Point3 hoof{knee.f + std::sin(angle * 0.5f) * 14 * k, side,
                    std::max(1.0f, knee.h - 14 * k)};
        p.parts.push_back({top, knee, 3.4f * k, coat, Layer::Body});
        p.parts.push_back({knee, hoof, 2.6f * k, dark, Layer::Body});
    }
    p.parts.push_back(
        {{-16 * k, 0, height + 2 * k}, {16 * k, 0, height + 3 * k}, 9 * k, coat, Layer::Body});
    Point3 neck{24 * k, 0, height + 16 * k};
    p.parts.push_back({{16 * k, 0, height + 4 * k}, neck, 5 * k, coat, Layer::Body});
    p.parts.push_back({neck, {neck.f + 9 * k, 0, neck.h - 6 * k}, 4 * k, coat, Layer::Body});
    p.parts.push_back(
        {{14 * k, 0, height + 10 * k}, {22 * k, 0, height + 20 * k}, 2.2f * k, dark, Layer::Body});
    float tail = std::sin(phase * 2) * 2;
    p.parts.push_back({{-18 * k, 0, height + 4 * k},
                       {-24 * k, tail, height - 12 * k},
                       2.5f * k,
                       dark,
                       Layer::Body});
    return p;
}

// Pixels are stored row by row. The centre is the ground point the figure stands on, and the
// packed frames count their positions from it.
struct Frame {
    int width = 0, height = 0, centreX = 0, centreY = 0;
    std::vector<uint16_t> pixels;  // 0 transparent
};

// The smallest box around a frame's drawn pixels; one pixel above the centre when it has none.
struct InkBox {
    int minX, minY, maxX, maxY;
};

InkBox InkBoxOf(const Frame& f) {
    // The box starts inside out, so the first drawn pixel sets all four sides and a maxX still at
    // -1 means that nothing was drawn.
    InkBox box{f.width, f.height, -1, -1};
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.pixels[y * f.width + x]) {
                box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
                box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
            }
    // A layer can be hidden completely. Without this box the width would come out as -1 - 96 + 1 =
    // -96 and turn into a huge unsigned number in the frame header.
    if (box.maxX < 0)
        box = {f.centreX, f.centreY - 1, f.centreX, f.centreY - 1};
    return box;
}

// Draws the pose turned to stored direction `dir` (0 up the screen, then clockwise in steps
// of 45 degrees to 4, down), `scale` times the size of the world frames, keeping the pixels of
// `layer` that nothing nearer covers.
Frame Render(const Pose& pose, int dir, Layer layer, bool bareBody, int scale = 1) {
    // At scale 1 the ground point is (48, 88), which leaves 88 rows for the figure and 8 below for
    // feet nearer to the viewer.
    const int W = 96 * scale, H = 96 * scale, CX = 48 * scale, CY = 88 * scale;
    const auto k = static_cast<float>(scale);
    // Direction 0 gives -90 degrees, so forward points up the screen; direction 2 gives 0, to the
    // right; direction 4 gives 90, down. Halving only the y parts flattens the ground, while
    // height stays at full length.
    float phi = -kPi / 2 + kPi / 4 * static_cast<float>(dir);
    float fx = std::cos(phi), fy = std::sin(phi) * 0.5f;
    // The sideways axis is forward turned a quarter clockwise. Facing down, it points to the left
    // of the screen, where the right hand of someone facing the viewer belongs.
    float sx = -std::sin(phi), sy = std::cos(phi) * 0.5f;
    // Larger values are nearer to the viewer, so the start value lies behind every part.
    std::vector<float> depth(W * H, -1e9f);
    // These point into pose.parts and are used only during this call, so a temporary pose is fine
    // as the argument.
    std::vector<const Part*> owner(W * H, nullptr);
    for (const Part& part : pose.parts) {
        // The bare body must be whole beneath the clothes. If they took part in the depth test,
        // they would cut holes into it that show when nothing is worn.
        if (bareBody && part.layer != Layer::Body)
            continue;
        auto project = [&](const Point3& p, float& x, float& y, float& d) {
            x = static_cast<float>(CX) + (p.f * fx + p.s * sx) * k;
            y = static_cast<float>(CY) + (p.f * fy + p.s * sy - p.h) * k;
            d = (p.f * std::sin(phi) + p.s * std::cos(phi)) * k;  // toward the viewer
        };
        float ax, ay, ad, bx, by, bd;
        project(part.a, ax, ay, ad);
        project(part.b, bx, by, bd);
        const float radius = part.radius * k;
        // Only the part's bounding box is visited, one pixel wider on each side for rounding; the
        // loops clamp it to the canvas.
        int x0 = static_cast<int>(std::min(ax, bx) - radius - 1);
        int x1 = static_cast<int>(std::max(ax, bx) + radius + 1);
        int y0 = static_cast<int>(std::min(ay, by) - radius - 1);
        int y1 = static_cast<int>(std::max(ay, by) + radius + 1);
        float lx = bx - ax, ly = by - ay, len2 = lx * lx + ly * ly;
        for (int y = std::max(0, y0); y <= std::min(H - 1, y1); ++y) {
            for (int x = std::max(0, x0); x <= std::min(W - 1, x1); ++x) {
                float px = static_cast<float>(x) + 0.5f - ax,
                      py = static_cast<float>(y) + 0.5f - ay;
                // t is the place along the segment closest to the pixel's centre, held between 0
                // and 1 so that the ends are round. A ball has no length, and testing len2 avoids
                // dividing by zero.
                float t = len2 > 0 ? std::clamp((px * lx + py * ly) / len2, 0.0f, 1.0f) : 0;
                float ex = px - t * lx, ey = py - t * ly;
                float r2 = ex * ex + ey * ey;
                // Inside the radius the surface bulges toward the viewer like a tube: with radius
                // 5, a pixel 3 away from the axis gains a depth of 4.
                if (r2 > radius * radius)
                    continue;
                // Clothing sits a little in front of the skin it covers.
                float d = ad + (bd - ad) * t + std::sqrt(radius * radius - r2) +
                          (part.layer != Layer::Body ? 0.6f * k : 0);
                // At equal depth the part listed first keeps the pixel, so the order of the parts
                // in a pose can matter.
                if (d > depth[y * W + x]) {
                    depth[y * W + x] = d;
                    owner[y * W + x] = &part;
                }
            }
        }
    }
    Frame frame{W, H, CX, CY, std::vector<uint16_t>(W * H, 0)};
    for (int i = 0; i < W * H; ++i) {
        const Part* part = owner[i];
        // A pixel won by another layer stays transparent. This leaves a gap in the shirt where a
        // forearm passes in front of it, and the body's picture shows through there.
        if (!part || part->layer != layer)
            continue;
        // Lit from the upper left: pixels left of and above their neighbours' mean are lighter.
        int x = i % W, y = i / W;
        // The light depends only on which part owns the neighbouring pixels. That makes at most
        // six shades for each colour, which keeps the palette small.
        bool edgeLeft = x == 0 || owner[i - 1] != part;
        bool edgeRight = x == W - 1 || owner[i + 1] != part;
        float light = edgeLeft ? 1.15f : edgeRight ? 0.7f : 0.95f;
        if (y > 0 && owner[i - W] != part)
            light += 0.1f;
        frame.pixels[i] = Pack(Scale(part->colour, light));
    }
    return frame;
}

// One animation group: a palette of the colours used, and each frame cut to its drawn box.
std::vector<uint8_t> GroupBytes(const std::vector<Frame>& frames) {
    testkit::AnimationGroupSpec group;
    // The numbering is shared by all frames of the group, because they are stored with one
    // palette.
    std::map<uint16_t, uint8_t> indexOf;
    auto index = [&](uint16_t colour) {
        auto it = indexOf.find(colour);
        if (it != indexOf.end())
            return it->second;
        // Past 255 colours the nearest kept one serves (the shading levels keep it rare).
        if (indexOf.size() >= 255)
            return indexOf.begin()->second;
        // Numbers start at 1, so entry 0 is never handed out, and the limit of 255 colours keeps
        // them within a byte.
        auto i = static_cast<uint8_t>(indexOf.size() + 1);
        indexOf[colour] = i;
        group.palette[i] = colour;
        return i;
    };
    for (const Frame& f : frames) {
        auto [minX, minY, maxX, maxY] = InkBoxOf(f);
        std::vector<uint8_t> runs;
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX;) {
                if (!f.pixels[y * f.width + x]) {
                    ++x;
                    continue;
                }
                // Each unbroken stretch of drawn pixels becomes one run placed relative to the
                // centre: with the centre at (48, 88), a stretch starting at (40, 20) is stored at
                // (-8, -68). Transparent pixels are simply skipped.
                int start = x;
                std::vector<uint8_t> indexes;
                while (x <= maxX && f.pixels[y * f.width + x])
                    indexes.push_back(index(f.pixels[y * f.width + x++]));
                auto run = testkit::FrameRun(start - f.centreX, y - f.centreY, indexes);
                runs.insert(runs.end(), run.begin(), run.end());
            }
        }
        auto end = testkit::FrameRunsEnd();
        runs.insert(runs.end(), end.begin(), end.end());
        // The centre is given from the corner of the cut box. A box from column 38 to 57 with the
        // centre at 48 is stored as centre 10, width 20.
        group.frames.push_back(testkit::FrameSpec{
            static_cast<int16_t>(f.centreX - minX), static_cast<int16_t>(f.centreY - minY),
            static_cast<uint16_t>(maxX - minX + 1), static_cast<uint16_t>(maxY - minY + 1),
            std::move(runs)});
    }
    return testkit::AnimationGroupBytes(group);
}

Pose PoseOf(Kind kind, Motion motion, float phase) {
    switch (kind) {
        case Kind::Horse:
            return BeastPose(true, motion, phase);
        case Kind::Wolf:
            return BeastPose(false, motion, phase);
        case Kind::Female:
            return HumanPose(true, motion, phase);
        // The man and all worn kinds share this pose, so the clothes are shaped for the male
        // figure.
        default:
            return HumanPose(false, motion, phase);
    }
}

Layer LayerOf(Kind kind) {
    switch (kind) {
        case Kind::Shirt:
            return Layer::Shirt;
        case Kind::Pants:
            return Layer::Pants;
        case Kind::Hat:
            return Layer::Hat;
        default:
            return Layer::Body;
    }
}

void AddBody(testkit::IndexedFileWriter& anim, uint16_t body, Kind kind,
             const std::vector<std::pair<uint32_t, Motion>>& actions) {
    for (const auto& [action, motion] : actions) {
        // The falls use Walk as well: its ten frames include the sixth one that a corpse needs,
        // which Run's five would not.
        int count = motion == Motion::Stand ? 1 : motion == Motion::Run ? 5 : 10;
        for (int dir = 0; dir < 5; ++dir) {
            std::vector<Frame> frames;
            for (int f = 0; f < count; ++f) {
                // The frames divide the cycle evenly without repeating its start: of ten, frame 5
                // is at half a turn and frame 9 leads back into frame 0.
                float phase = 2 * kPi * static_cast<float>(f) / static_cast<float>(count);
                Layer layer = LayerOf(kind);
                frames.push_back(
                    Render(PoseOf(kind, motion, phase), dir, layer, layer == Layer::Body));
            }
            anim.Add(AnimationIndex(body, action, static_cast<uint32_t>(dir)), GroupBytes(frames));
        }
    }
}

}  // namespace

// Bodies below 200 have 110 entries each (22 actions of 5 directions), those below 400 have 65 (13
// actions) and the rest 175 (35 actions). The bases follow: 200 * 110 = 22000 and 22000 + 200 * 65
// = 35000. Body 401 standing and facing down is 35000 + 175 + 4 * 5 + 4 = 35199. A higher action
// would run into the next body's entries.
uint32_t AnimationIndex(uint16_t body, uint32_t action, uint32_t direction) {
    if (body < 200)
        return body * 110u + action * 5 + direction;
    if (body < 400)
        return 22000u + (body - 200u) * 65u + action * 5 + direction;
    return 35000u + (body - 400u) * 175u + action * 5 + direction;
}

void AddAnimations(testkit::IndexedFileWriter& anim) {
    // People: 0 walk, 1 walk armed, 2 run, 3 run armed, 4 stand.
    const std::vector<std::pair<uint32_t, Motion>> people = {{0, Motion::Walk},
                                                             {1, Motion::Walk},
                                                             {2, Motion::Run},
                                                             {3, Motion::Run},
                                                             {4, Motion::Stand}};
    AddBody(anim, kHumanMaleBody, Kind::Male, people);
    AddBody(anim, kHumanFemaleBody, Kind::Female, people);
    // The two falls (21, 22), whose sixth frame a corpse of the body shows.
    AddBody(anim, kHumanMaleBody, Kind::Male, {{21, Motion::Walk}, {22, Motion::Walk}});
    // Matched with kWornItems by position; an item added there needs its kind here, and its layer
    // in the two functions below that draw the items.
    const Kind worn[] = {Kind::Shirt, Kind::Pants, Kind::Hat};
    for (size_t i = 0; i < std::size(kWornItems); ++i)
        AddBody(anim, kWornItems[i].animation, worn[i], people);
    // Animals: 0 walk, 1 run, 2 stand.
    const std::vector<std::pair<uint32_t, Motion>> animals = {
        {0, Motion::Walk}, {1, Motion::Run}, {2, Motion::Stand}};
    AddBody(anim, kHorseBody, Kind::Horse, animals);
    AddBody(anim, kWolfBody, Kind::Wolf, animals);
}

// Inventory pictures: the layer drawn standing, facing down, cut to its box.
void AddWornItemArt(testkit::IndexedFileWriter& art) {
    const Layer layers[] = {Layer::Shirt, Layer::Pants, Layer::Hat};
    for (size_t i = 0; i < std::size(kWornItems); ++i) {
        // The whole figure is drawn even though one layer is kept, so the picture lacks whatever
        // the body hides.
        Frame f = Render(HumanPose(false, Motion::Stand, 0), 4, layers[i], false);
        auto [minX, minY, maxX, maxY] = InkBoxOf(f);
        // Both sides of the box are inclusive, hence the + 1; a hidden layer still gives a picture
        // of 1 x 1.
        int w = maxX - minX + 1, h = maxY - minY + 1;
        std::vector<uint16_t> cut(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                cut[y * w + x] = f.pixels[(minY + y) * f.width + minX + x];
        // Item pictures follow the 0x4000 land tiles in the art index, so graphic 0x1517 is stored
        // at 0x5517.
        art.Add(0x4000u + kWornItems[i].graphic,
                testkit::WriteStaticArt(testkit::StaticArtFromPixels(w, h, cut)));
    }
}

// Paperdoll pictures: the bodies (gumps 12 and 13) and each worn layer (gump 50000 + its
// animation), standing and facing the viewer, all on one frame so that they stack.
void AddPaperdollGumps(testkit::IndexedFileWriter& gumps) {
    // Every picture loses the same margin on the left and at the top, so that the figure stands
    // left of the paperdoll's buttons with its feet above the title.
    constexpr int kCutLeft = 62, kCutTop = 40;
    // At scale 3 a frame is 288 x 288 and leaves here as 226 x 248, with the ground point moved
    // from (144, 264) to (82, 224). Cropping each picture to its own box instead would stop them
    // from stacking.
    auto add = [&gumps](uint32_t id, const Frame& f) {
        const int w = f.width - kCutLeft, h = f.height - kCutTop;
        auto art = testkit::GumpArtFromPixels(
            w, h, [&f](int x, int y) { return f.pixels[(y + kCutTop) * f.width + x + kCutLeft]; });
        gumps.Add(id, testkit::WriteGumpArt(art),
                  static_cast<int32_t>(testkit::GumpArtExtra(w, h)));
    };
    constexpr int kScale = 3, kFacing = 4;
    // The elven bodies (14 and 15) are drawn as the human ones.
    for (uint32_t id : {12u, 14u})
        add(id, Render(HumanPose(false, Motion::Stand, 0), kFacing, Layer::Body, true, kScale));
    for (uint32_t id : {13u, 15u})
        add(id, Render(HumanPose(true, Motion::Stand, 0), kFacing, Layer::Body, true, kScale));
    const Layer layers[] = {Layer::Shirt, Layer::Pants, Layer::Hat};
    for (size_t i = 0; i < std::size(kWornItems); ++i)
        add(50000u + kWornItems[i].animation,
            Render(HumanPose(false, Motion::Stand, 0), kFacing, layers[i], false, kScale));
}

// The animation number written here is also the one AddAnimations and AddPaperdollGumps build
// their ids from, so it should be changed only in kWornItems.
void AddWornItemTileData(testkit::TiledataWriter& tiles) {
    constexpr uint32_t kWearable = 0x400000;
    for (const WornItem& item : kWornItems) {
        testkit::ItemTileSpec spec;
        spec.flags = kWearable;
        spec.weight = 1;
        spec.light = item.layer;  // the quality byte of a wearable is its layer
        spec.animation = item.animation;
        spec.height = 1;
        spec.name = item.name;
        tiles.Item(item.graphic, spec);
    }
}

}  // namespace mkdata
