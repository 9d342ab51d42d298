/*
 * Turns the requested cursor type and the mouse point into a record, an art and its pixels, and
 * brings these to the screen. LoadCursorImages must run before FindCursorHotspots, which reads the
 * art ids it assigns. For each frame PollMousePosition takes the pointer's place, lets
 * UpdateDirectionCursor choose the record and either draws into the back buffer or hands the image
 * to the system pointer; RestoreUnderCursor then undoes the drawing. The shared state sits in
 * g_cursor, with separate locks for type, size and position.
 */
#include "gump/core/cursor.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <vector>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"
#include "gfx/world/world_view.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump_frame.h"
#include "gump/core/input_routing.h"
#include "net/login/in_world.h"
#include "platform/input_state.h"
#include "platform/system_cursor.h"
#include "world/houses/multi_placement.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

// Pixel 0 is transparent in both copies. An image that could not be sized keeps width 0, which the
// drawing code tests before using it.
struct CursorImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> war;    // the war (default) copy, tinted by "CombatHueColor"
    std::vector<uint16_t> peace;  // recoloured once for peace on the other facets
};

struct CursorState {
    std::array<CursorRecord, kCursorRecordCount> records{};
    std::array<CursorImage, kCursorImageCount> images{};
    std::atomic<int32_t> requestedType{0};
    std::atomic<bool> changed{true};
    int32_t busyCount = 0;
    // Under the type lock.
    int32_t currentRecord = -1;
    int32_t currentArt = -1;
    // Under the position lock: the pointer's point, where the hotspot of whatever image is
    // shown lies (so that a change of image, whose hotspot differs, does not move it).
    int32_t storedX = 0;
    int32_t storedY = 0;
    // Under the size lock: the size of the image shown now.
    int32_t snapshotWidth = 0;
    int32_t snapshotHeight = 0;
    // The back-buffer pixels under the cursor drawn into this frame.
    std::vector<uint16_t> saveBuffer;
    // The saved rectangle below has a meaning only while this is true.
    bool savedThisFrame = false;
    int32_t savedX = 0, savedY = 0, savedWidth = 0, savedHeight = 0;
    bool softwareCursor = false;
    bool recoloured = false;
    bool targeting = false;
    // The image the system pointer shows in the mouse-thread mode.
    int32_t pointerArt = -1;
    bool pointerPeace = false;
};

CursorState g_cursor;
std::mutex g_typeLock;
std::mutex g_sizeLock;
std::mutex g_positionLock;

// Leaves softwareCursor as it is, so reloading the images does not switch the cursor's drawing on
// or off.
void ResetCursorState() {
    g_cursor.records.fill(CursorRecord{});
    g_cursor.images.fill(CursorImage{});
    g_cursor.requestedType = 0;
    g_cursor.changed = true;
    g_cursor.busyCount = 0;
    {
        std::lock_guard lock(g_typeLock);
        g_cursor.currentRecord = -1;
        g_cursor.currentArt = -1;
    }
    {
        std::lock_guard lock(g_positionLock);
        g_cursor.storedX = 0;
        g_cursor.storedY = 0;
    }
    {
        std::lock_guard lock(g_sizeLock);
        g_cursor.snapshotWidth = 0;
        g_cursor.snapshotHeight = 0;
    }
    g_cursor.saveBuffer.clear();
    g_cursor.savedThisFrame = false;
    g_cursor.recoloured = false;
    g_cursor.targeting = false;
    g_cursor.pointerArt = -1;
    g_cursor.pointerPeace = false;
}

// Fills the war record and its peace twin 23 places on: type 17 sets records 17 and 40. The type
// must lie in 0 to 22, or the second index leaves the table.
void AssignArts(int32_t type, int32_t warFirst, int32_t warLast, int32_t peaceFirst,
                int32_t peaceLast) {
    g_cursor.records[static_cast<size_t>(type)].firstArt = warFirst;
    g_cursor.records[static_cast<size_t>(type)].lastArt = warLast;
    g_cursor.records[static_cast<size_t>(type + kCursorSetSize)].firstArt = peaceFirst;
    g_cursor.records[static_cast<size_t>(type + kCursorSetSize)].lastArt = peaceLast;
}

std::span<const uint8_t> CursorArtBytes(int32_t artId) {
    return GetArtPixels(static_cast<uint32_t>(artId));
}

// Null for an art outside the 39 cursor images, which includes the -1 of "no art". Art 0x6072 is
// image 31.
CursorImage* ImageOf(int32_t artId) {
    int32_t index = artId - kFirstCursorArt;
    return index >= 0 && index < kCursorImageCount ? &g_cursor.images[static_cast<size_t>(index)]
                                                   : nullptr;
}

// Draws the art into the buffer with the marker row, the marker column and the last column
// left transparent.
void DecodeImage(std::span<const uint8_t> art, CursorImage& image) {
    size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    image.war.assign(pixels, 0);
    image.peace.assign(pixels, 0);
    // The blit target is shared by all drawing, so the old one is kept here and put back after
    // both copies are drawn.
    uint16_t* oldPixels = GetBlitTargetPixels();
    int32_t oldPitch = GetBlitTargetPitch();
    // For an image 32 wide, columns 1 to 30 are drawn; the rest keeps the 0 it was filled with.
    Rect clip{1, 1, image.width - 1, image.height};
    for (std::vector<uint16_t>* buffer : {&image.war, &image.peace}) {
        SetBlitTarget(buffer->data(), image.width);
        BlitRunLengthArt(PixelOp::CopyPixels, art, clip, 0, 0);
    }
    SetBlitTarget(oldPixels, oldPitch);
}

// Takes the pixel's red as its brightness and scales each field of the tint by it: level 16 with a
// tint red of 20 gives 20 * 16 / 32 = 10.
uint16_t Tint(uint16_t p, uint16_t tint) {
    int level = RedField(p);
    return PackFields(RedField(tint) * level / 32, GreenField(tint) * level / 32,
                      BlueField(tint) * level / 32);
}

void ConvertTo565(std::vector<uint16_t>& pixels) {
    for (uint16_t& p : pixels) {
        if (p) {
            // Red and green move up one bit, the new lowest green bit stays 0 and blue keeps its
            // place: 0x7FFF becomes 0xFFDF. A second pass over the same pixels would shift them
            // again.
            p = static_cast<uint16_t>((p >> 5) << 6 | (p & 0x1F));
        }
    }
}

// The 32 colours of the peace ramp: hue record 49 from its colour 12 on, its brightest colour
// standing for the levels past the record's end.
uint16_t PeaceRamp(int level) {
    // Level 10 takes colour 22; level 25 would be 37 and is held at 31.
    return GetHueEntry(49).colours[std::min(12 + level, 31)];
}

void RecolourPeaceImages() {
    for (CursorImage& image : g_cursor.images) {
        for (uint16_t& p : image.peace) {
            if (p) {
                // A coloured pixel without red counts as level 1, so the lowest colour used is 13.
                p = PeaceRamp(std::max(RedField(p), 1));
            }
        }
        if (g_Use565) {
            ConvertTo565(image.peace);
        }
    }
    // Callers test this flag, because a second pass would take its levels from colours already
    // replaced.
    g_cursor.recoloured = true;
}

bool PlayerInWarMode() {
    CPlayerMobile* player = g_Player;
    return player && player->warMode;
}

// In peace on facet 0 the peace record and its art are still chosen, but the pixels come from the
// art's war copy, which is not tinted for peace arts.
bool ShowsPeaceImage() {
    return !PlayerInWarMode() && CurrentFacet != 0;
}

// Position, record, art and image size, each copied under its own lock.
struct CursorSnapshot {
    int32_t x, y, record, art, width, height;
};

// The locks are taken one after another and not together, so the point and the record may come
// from slightly different moments. With the point at (400, 300) and a hotspot of (5, 3) the image
// starts at (395, 297). Without an art the size is 0 by 0.
CursorSnapshot TakeSnapshot() {
    CursorSnapshot s{};
    {
        std::lock_guard lock(g_positionLock);
        s.x = g_cursor.storedX;
        s.y = g_cursor.storedY;
    }
    {
        std::lock_guard lock(g_typeLock);
        s.record = g_cursor.currentRecord;
        s.art = g_cursor.currentArt;
        // The image's top-left: the point less the hotspot of the image shown.
        if (s.record >= 0) {
            const CursorRecord& r = g_cursor.records[static_cast<size_t>(s.record)];
            if (r.present) {
                s.x -= r.hotspotX;
                s.y -= r.hotspotY;
            }
        }
    }
    std::lock_guard lock(g_sizeLock);
    const CursorImage* image = ImageOf(s.art);
    s.width = image ? image->width : 0;
    s.height = image ? image->height : 0;
    return s;
}

void GetHotspot(int32_t& hx, int32_t& hy) {
    std::lock_guard lock(g_typeLock);
    hx = hy = 0;
    if (g_cursor.currentRecord >= 0) {
        const CursorRecord& r = g_cursor.records[static_cast<size_t>(g_cursor.currentRecord)];
        if (r.present) {
            hx = r.hotspotX;
            hy = r.hotspotY;
        }
    }
}

// The circular back buffer: screen pixel (x, y) is at (start + y * W + x) mod (W * H).
template <class Visit>
void ForEachBackBufferPixel(int32_t x, int32_t y, int32_t w, int32_t h, Visit visit) {
    int32_t bw = GetBackBufferWidth(), bh = GetBackBufferHeight();
    int64_t total = int64_t{bw} * bh;
    int64_t start =
        ComputeFrameStart(GetCircularStart(), GetGameAreaOffsetX(), GetGameAreaOffsetY(), bw, bh);
    uint16_t* bits = GetBackBufferStart();
    for (int32_t row = 0; row < h; ++row) {
        int32_t sy = y + row;
        // Pixels off the screen are skipped one by one, so a cursor half outside does not wrap to
        // the other edge. The second value given to visit still counts them: row 2, column 5 of a
        // 32-wide image is 69 whatever is cut off, which keeps image and save buffer in step.
        if (sy < 0 || sy >= bh) {
            continue;
        }
        for (int32_t col = 0; col < w; ++col) {
            int32_t sx = x + col;
            if (sx < 0 || sx >= bw) {
                continue;
            }
            // With an 800 x 600 buffer and start 479000, pixel (300, 2) gives 480900, which wraps
            // to 900.
            int64_t index = (start + int64_t{sy} * bw + sx) % total;
            visit(bits[index], static_cast<size_t>(row) * static_cast<size_t>(w) + col);
        }
    }
}

void UpdateSystemPointer() {
    CursorSnapshot s = TakeSnapshot();
    bool peace = ShowsPeaceImage();
    // Both are compared, since a change of war mode or facet can call for other pixels of the same
    // art.
    if (s.art == g_cursor.pointerArt && peace == g_cursor.pointerPeace) {
        return;
    }
    const CursorImage* image = ImageOf(s.art);
    if (!image || image->width == 0) {
        return;
    }
    if (peace && !g_cursor.recoloured) {
        RecolourPeaceImages();
    }
    int32_t hx, hy;
    GetHotspot(hx, hy);
    // The art and the peace flag are noted only on success, so a failed call is tried again the
    // next time.
    if (platform::SetColorCursor(peace ? image->peace : image->war, image->width, image->height,
                                 g_Use565 != 0, hx, hy)) {
        g_cursor.pointerArt = s.art;
        g_cursor.pointerPeace = peace;
        g_cursor.changed = false;
    }
}

}  // namespace

void InitCursorTable() {
    g_cursor.records.fill(CursorRecord{});
}

// Types 0 to 7 and 8 to 15 share the same eight arts, yet have records of their own. The reset
// comes first, because AssignArts writes nothing but art ids and old hotspots and sizes would
// otherwise remain.
void LoadCursorImages() {
    ResetCursorState();
    for (int32_t d = 0; d < 8; ++d) {
        AssignArts(d, 0x6053 + d, 0x6053 + d, 0x606A + d, 0x606A + d);
        AssignArts(d + 8, 0x6053 + d, 0x6053 + d, 0x606A + d, 0x606A + d);
    }
    AssignArts(16, 0x605B, 0x605B, 0x6072, 0x6072);
    AssignArts(17, 0x605C, 0x605D, 0x6073, 0x6074);
    // Type 19 gets war art 0x605F and peace art 0x6076; the last type, 22, ends at 0x6079, the
    // last of the 39 images.
    for (int32_t t = 18; t < kCursorSetSize; ++t) {
        AssignArts(t, 0x605E + (t - 18), 0x605E + (t - 18), 0x6075 + (t - 18), 0x6075 + (t - 18));
    }
}

void FindArtHotspot(std::span<const uint8_t> image, int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    int32_t w, h;
    if (!GetStaticArtSize(image, w, h) || w <= 0 || h <= 0) {
        return;
    }
    // The blitter hands every run (cut to the image's width) to the operation; its place in the
    // scratch rows tells the row, and nothing is written.
    std::vector<uint16_t> scratch(static_cast<size_t>(w) * static_cast<size_t>(h));
    uint16_t* oldPixels = GetBlitTargetPixels();
    int32_t oldPitch = GetBlitTargetPitch();
    SetBlitTarget(scratch.data(), w);
    int32_t lastRow = -1;
    int32_t stored = 0;
    bool foundX = false, foundY = false;
    auto visitRun = [&](uint16_t* d, const uint16_t* s, int n) {
        // The distance from the scratch start gives the row: in an image 32 wide, offset 70 lies
        // in row 2.
        int32_t row = static_cast<int32_t>((d - scratch.data()) / w);
        bool firstOfRow = row != lastRow;
        lastRow = row;
        if (row == 0) {
            // The count runs on over the runs of row 0 and leaves out the gaps between them: after
            // a run of 3, a marker in second place of the next run gives x = 4.
            for (int i = 0; i < n && !foundX && stored < w; ++i, ++stored) {
                if (s[i] == kHotspotMarker) {
                    x = stored;
                    foundX = true;
                }
            }
        }
        // Only the first run of a row is tested, and lastRow starts at -1 so that row 0 has a
        // first run too.
        if (firstOfRow && !foundY && n > 0 && s[0] == kHotspotMarker) {
            y = row;
            foundY = true;
        }
    };
    BlitRunLengthArt(visitRun, image, Rect{0, 0, w, h}, 0, 0);
    SetBlitTarget(oldPixels, oldPitch);
}

void FindCursorHotspots() {
    for (CursorRecord& r : g_cursor.records) {
        if (r.firstArt < 0) {
            continue;
        }
        // The first art is the one shown; the others only widen the record's size.
        for (int32_t art = r.firstArt; art <= r.lastArt; ++art) {
            std::span<const uint8_t> bytes = CursorArtBytes(art);
            int32_t w, h;
            if (!GetStaticArtSize(bytes, w, h)) {
                continue;
            }
            if (art == r.firstArt) {
                int32_t hx, hy;
                FindArtHotspot(bytes, hx, hy);
                // The record keeps the hotspot in 8 bits; without the limit 300 would turn into
                // 44.
                r.hotspotX = static_cast<uint8_t>(std::min(hx, 255));
                r.hotspotY = static_cast<uint8_t>(std::min(hy, 255));
            }
            r.maxWidth = std::max(r.maxWidth, w);
            r.maxHeight = std::max(r.maxHeight, h);
        }
        r.present = true;
    }
    uint16_t tint = static_cast<uint16_t>(g_CombatHueColor & 0x7FFF);
    int32_t maxWidth = 4, maxHeight = 4;
    std::lock_guard lock(g_sizeLock);
    for (int32_t i = 0; i < kCursorImageCount; ++i) {
        CursorImage& image = g_cursor.images[static_cast<size_t>(i)];
        std::span<const uint8_t> bytes = CursorArtBytes(kFirstCursorArt + i);
        int32_t w = 0, h = 0;
        GetStaticArtSize(bytes, w, h);
        // Odd widths lose their last column: 33 becomes 32. DecodeImage uses this even width as
        // the row pitch as well.
        image.width = w & ~1;
        image.height = h;
        if (image.width <= 0 || image.height <= 0) {
            image = CursorImage{};
            continue;
        }
        DecodeImage(bytes, image);
        // The first 23 images, arts 0x6053 to 0x6069, hold the war set; peace arts begin at 0x606A
        // and stay untinted. A hue colour of 0 means no tint.
        if (i < kCursorSetSize && g_CombatHueColor != 0) {
            for (uint16_t& p : image.war) {
                if (p) {
                    p = Tint(p, tint);
                }
            }
        }
        if (g_Use565) {
            ConvertTo565(image.war);
            ConvertTo565(image.peace);
        }
        maxWidth = std::max(maxWidth, image.width);
        maxHeight = std::max(maxHeight, image.height);
    }
    // Sized for the widest and the tallest image, with the width rounded up to a multiple of 4: 34
    // becomes 36. PollMousePosition enlarges it if an image needs more.
    g_cursor.saveBuffer.assign(static_cast<size_t>((maxWidth + 3) & ~3) * maxHeight, 0);
}

void FreeCursorImages() {
    ResetCursorState();
    platform::ResetColorCursor();
}

void EnableSoftwareCursor(bool on) {
    g_cursor.softwareCursor = on;
    // The system pointer is hidden only when the cursor is drawn into the back buffer; in the
    // mouse-thread mode it carries the image and must stay visible.
    platform::ShowSystemCursor(!on || g_MouseThread);
}

void SetCursorType(int32_t type) {
    if (!InWorldFlag) {
        type = kCursorNormal;
    }
    // A busy request raises a count of 0 to 1, so a later request for another type still shows
    // busy until PopBusyCursor lowers the count. The world test above comes first, so a busy
    // request outside the world does not raise it.
    if (type == kCursorBusy && g_cursor.busyCount <= 0) {
        g_cursor.busyCount = 1;
    }
    int32_t shown = g_cursor.busyCount > 0 ? kCursorBusy : type;
    std::lock_guard lock(g_typeLock);
    if (g_cursor.requestedType.load() != shown) {
        NoteGumpChange();
        g_cursor.requestedType.exchange(shown);
        g_cursor.changed.exchange(true);
    }
}

int32_t GetCursorType() {
    return g_cursor.requestedType.load();
}

bool IsCursorChanged() {
    return g_cursor.changed.load();
}

// Changes the count alone; the type shown follows at the next SetCursorType. The same holds for
// PopBusyCursor, which stops at 0.
void PushBusyCursor() {
    ++g_cursor.busyCount;
}

void PopBusyCursor() {
    g_cursor.busyCount = std::max(g_cursor.busyCount - 1, 0);
}

int32_t GetBusyCursorCount() {
    return g_cursor.busyCount;
}

void GetMousePosition(int32_t& x, int32_t& y) {
    std::lock_guard lock(g_positionLock);
    x = g_cursor.storedX;
    y = g_cursor.storedY;
}

// Keeps the point as given, without taking off the hotspot; TakeSnapshot does that when the image
// is placed. Only a real move is noted as input.
void StoreMousePosition(int32_t x, int32_t y) {
    std::lock_guard lock(g_positionLock);
    if (x != g_cursor.storedX || y != g_cursor.storedY) {
        NoteInputChange();
    }
    g_cursor.storedX = x;
    g_cursor.storedY = y;
}

void SetMousePosition(int32_t x, int32_t y) {
    StoreMousePosition(x, y);
    UpdateDirectionCursor();
}

// Gives the largest size among the arts of the current record, which for type 17 covers two arts.
void GetCursorSize(int32_t& width, int32_t& height) {
    std::lock_guard lock(g_sizeLock);
    width = g_cursor.snapshotWidth;
    height = g_cursor.snapshotHeight;
}

// Direction 3 inside the ellipse gives record 11, and 34 in peace; no direction (-1) gives 17, or
// 40 in peace. The type lock is taken before the size lock here, and code that needs both must
// keep that order to avoid a deadlock.
void UpdateDirectionCursor() {
    int32_t d = GetMouseDirection(false);
    int32_t dx, dy;
    GetMouseOffsetFromViewCenter(dx, dy);
    bool insideEllipse = IsInsideWalkEllipse(dx, dy);
    std::lock_guard lock(g_typeLock);
    int32_t t = g_cursor.requestedType.load();
    if (t == kCursorDirection) {
        if (d == -1) {
            t = kCursorNormal;
        } else {
            t = insideEllipse ? d + 8 : d;
        }
    }
    if (!PlayerInWarMode()) {
        t += kCursorSetSize;
    }
    // Nothing is written when the record stays the same, so changed is not raised at each poll.
    if (t >= -1 && t < kCursorRecordCount && t != g_cursor.currentRecord) {
        g_cursor.changed.exchange(true);
        if (t >= 0) {
            const CursorRecord& r = g_cursor.records[static_cast<size_t>(t)];
            std::lock_guard sizeLock(g_sizeLock);
            g_cursor.snapshotWidth = r.maxWidth;
            g_cursor.snapshotHeight = r.maxHeight;
            g_cursor.currentArt = r.firstArt;
        } else {
            g_cursor.currentArt = -1;
        }
        g_cursor.currentRecord = t;
    }
}

int32_t GetCurrentCursorRecord() {
    std::lock_guard lock(g_typeLock);
    return g_cursor.currentRecord;
}

// An index outside the table gives a static empty record whose present is false, so the reference
// is valid for any index.
const CursorRecord& GetCursorRecord(int32_t index) {
    static const CursorRecord kNone;
    return index >= 0 && index < kCursorRecordCount ? g_cursor.records[static_cast<size_t>(index)]
                                                    : kNone;
}

void PollMousePosition() {
    if (!g_cursor.softwareCursor) {
        return;
    }
    int32_t px, py, mx, my;
    platform::GetPointerPosition(px, py);
    GetMousePosition(mx, my);
    // SetMousePosition chooses the record itself, so both branches end in UpdateDirectionCursor.
    if (px != mx || py != my) {
        SetMousePosition(px, py);
    } else {
        // A new cursor type shows at the next frame even while the mouse rests.
        UpdateDirectionCursor();
    }
    // With the image on the system pointer there is nothing to draw or save in the back buffer.
    if (g_MouseThread) {
        UpdateSystemPointer();
        return;
    }
    CursorSnapshot s = TakeSnapshot();
    const CursorImage* image = ImageOf(s.art);
    if (!image || image->width == 0 || !HasBackBuffer()) {
        return;
    }
    Rect r{s.x, s.y, s.x + s.width, s.y + s.height};
    if (!RectsIntersect(r, Rect{0, 0, GetBackBufferWidth(), GetBackBufferHeight()})) {
        return;
    }
    size_t pixels = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
    if (g_cursor.saveBuffer.size() < pixels) {
        g_cursor.saveBuffer.resize(pixels);
    }
    uint16_t* save = g_cursor.saveBuffer.data();
    // Saving must come before the drawing below, or the cursor's own pixels would be put back
    // later and leave a trail.
    ForEachBackBufferPixel(s.x, s.y, s.width, s.height,
                           [&](uint16_t& p, size_t k) { save[k] = p; });
    g_cursor.savedThisFrame = true;
    g_cursor.savedX = s.x;
    g_cursor.savedY = s.y;
    g_cursor.savedWidth = s.width;
    g_cursor.savedHeight = s.height;
    bool peace = ShowsPeaceImage();
    if (peace && !g_cursor.recoloured) {
        RecolourPeaceImages();
    }
    const uint16_t* source = peace ? image->peace.data() : image->war.data();
    ForEachBackBufferPixel(s.x, s.y, s.width, s.height, [&](uint16_t& p, size_t k) {
        if (source[k]) {
            p = source[k];
        }
    });
}

// Uses the saved rectangle and not the present mouse point, which may have moved since. The
// buffer's start is worked out anew, so it must not change between the poll and this call, or the
// pixels would land elsewhere.
void RestoreUnderCursor() {
    if (g_cursor.savedThisFrame) {
        const uint16_t* save = g_cursor.saveBuffer.data();
        ForEachBackBufferPixel(g_cursor.savedX, g_cursor.savedY, g_cursor.savedWidth,
                               g_cursor.savedHeight, [&](uint16_t& p, size_t k) { p = save[k]; });
        g_cursor.savedThisFrame = false;
    }
    g_cursor.changed.exchange(false);
}

void DrawCursor(bool lockDisplay) {
    if (!g_cursor.softwareCursor || !g_MouseThread || GetCurrentCursorRecord() < 0) {
        return;
    }
    // Pass lockDisplay as false when the caller already holds the display lock; a std::mutex must
    // not be locked twice by one thread.
    std::unique_lock<std::mutex> lock(GetDisplayLock(), std::defer_lock);
    if (lockDisplay) {
        lock.lock();
    }
    UpdateSystemPointer();
}

// The flag is separate from the type shown: with a busy count above 0 the busy cursor appears
// while IsTargeting is already true.
void BeginTargeting() {
    g_cursor.targeting = true;
    SetCursorType(kCursorTargeting);
}

void EndTargeting() {
    g_cursor.targeting = false;
    SetCursorType(kCursorNormal);
    if (CMultiPlacement* placement = GetMultiPlacement()) {
        // End is tried only with a preview present; without one, or when End returns false, the
        // placement is cleared.
        if (!placement->HasPreview() || !placement->End()) {
            placement->Clear();
        }
    }
}

bool IsTargeting() {
    return g_cursor.targeting;
}
