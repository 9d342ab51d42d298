/*
 * Creates, places, stacks, draws and deletes the short-lived texts over objects and the system
 * texts that have no owner. Both kinds of text are built through Finish, which writes the journal,
 * links the text into its owner's chain, measures, places, renders and stacks it, and enters it in
 * the window list last. Chains run from newest to oldest, starting at the owner's overheadText or
 * at g_systemHead. The destructor undoes every link and closes up the remaining texts, unless
 * g_noRestack says that a whole group is going. The index of texts by window must change together
 * with each text's attached window, so both are set in AttachTo.
 */
#include "windows/world/overlays/bark_gump.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <unordered_map>

#include "app/language/language.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "app/text/text_field_copy.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_text.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/unicode_font_scope.h"
#include "platform/clock.h"
#include "windows/world/overlays/text_outline.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/speech/journal.h"
#include "world/view/world_view_gump.h"

using gump_system_detail::g_front;

namespace {

// The newest text without an owner; older ones follow through chainNext.
CBarkGump* g_systemHead = nullptr;
// Set while Stack or an object's teardown deletes texts: the rest are not restacked one by one.
bool g_noRestack = false;
// The texts hanging over each window, so that a closing window finds its own without a walk of
// every window (a crowd of effects closes many windows a second).
std::unordered_multimap<const CGump*, CBarkGump*> g_textsOverWindow;

void ForgetAttachment(const CGump* window, const CBarkGump* text) {
    if (!window) {
        return;
    }
    // One window can have several texts under its key, so only the entry of this text is erased,
    // not the whole key.
    auto [first, last] = g_textsOverWindow.equal_range(window);
    for (auto it = first; it != last; ++it) {
        if (it->second == text) {
            g_textsOverWindow.erase(it);
            return;
        }
    }
}

// A linked top-level gump is either the front one or has a neighbour before it; a gump not yet in
// the list has neither.
bool IsTopLevelLinked(const CGump* g) {
    return !g->parent && (g_front == g || g->prevSibling);
}

constexpr uint16_t kOutlineColour = 1;
constexpr uint16_t kGraphicTallBody = 47;

// A line counts 15 pixels; every text has at least one, so a text in a font shorter than that
// still lives a line's time instead of vanishing at the next gump update.
uint32_t LifetimeFor(int32_t height) {
    // A negative modifier counts as zero. A modifier of 100 gives 4000 ms, and with scaling on, a
    // text 45 pixels high counts three lines and lives 12000 ms.
    uint32_t ms = static_cast<uint32_t>(std::max(0, g_BarkTimeModifier)) * 40u;
    if (g_ScaleBarkTimes) {
        ms *= static_cast<uint32_t>(std::max(1, height / 15));
    }
    return ms;
}

std::string JournalPrefix(Journal::PrefixMode mode) {
    switch (mode) {
        case Journal::kPrefixSpeaker:
            return std::string(Journal::GetSpeakerName()) + ": ";
        case Journal::kPrefixYouSee:
            return "You see: ";
        default:
            return {};
    }
}

// The owner's head point in view coordinates.
void HeadPoint(const CStaticItem* owner, bool withTallBody, int32_t& ax, int32_t& ay) {
    ax = (owner->left + owner->right) / 2 - GetScrollX();
    if (withTallBody && owner->IsMobile() && owner->graphic == kGraphicTallBody) {
        // This body's point is measured up from its feet, not down from the top of its picture.
        ay = owner->bottom - GetScrollY() - 146;
    } else {
        ay = owner->top - GetScrollY() + 4;
    }
}

// Gives the window in which the owner is shown, or null when it has no serial, is not inside a
// container item, or that container has no window open.
CGump* ContainerWindowOf(const CStaticItem* owner) {
    if (!owner || !owner->HasSerial()) {
        return nullptr;
    }
    const CItem* holder = static_cast<const CItem*>(owner)->container;
    if (!holder || holder->IsMobile() || !holder->IsContainer()) {
        return nullptr;
    }
    return static_cast<const CContainerItem*>(holder)->containerGump;
}

}  // namespace

// Builds a text in the order its journal entry, chain, place, pixels and neighbours need.
struct BarkBuilder {
    static CBarkGump* MakeAscii(CStaticItem* owner, std::string_view text, uint16_t hue,
                                int32_t font, CGump* attached, bool keep);
    static CBarkGump* MakeWide(CStaticItem* owner, std::u16string_view text, uint16_t hue,
                               int32_t font, std::string_view language, CGump* attached);
    static CBarkGump* Finish(CBarkGump* g, CStaticItem* owner, CGump* attached, bool wide,
                             const std::string& journalText, const std::u16string& wideJournal);
};

// Returns null, with the text already deleted, when the owner lies in a container whose window is
// not open; the journal line stays. Callers must therefore check the result before using it.
CBarkGump* BarkBuilder::Finish(CBarkGump* g, CStaticItem* owner, CGump* attached, bool wide,
                               const std::string& journalText, const std::u16string& wideJournal) {
    // Read before ResetPrefix below, because the placing step still needs the mode.
    const Journal::PrefixMode mode = Journal::GetPrefixMode();
    const std::string prefix = JournalPrefix(mode);
    if (wide) {
        Journal::AddWide(std::u16string(prefix.begin(), prefix.end()) + wideJournal, g->hue);
    } else if (g->font != 8) {
        // Plain texts in font 8 are shown but not written to the journal.
        Journal::AddAscii(prefix + journalText, g->hue);
    }
    Journal::ResetPrefix();

    g->AttachTo(attached);
    g->ownerObject = owner;
    g->owner = owner && owner->HasSerial() ? static_cast<CItem*>(owner) : nullptr;
    // Refers to the owner's own head field or the system one, so the same lines push the text to
    // the front of either chain. This must happen before Stack, which walks the chain.
    CBarkGump*& head = owner ? owner->overheadText : g_systemHead;
    g->chainNext = head;
    if (head) {
        head->chainPrev = g;
    }
    head = g;

    const int32_t wrap = owner ? kBarkWrapWidthOwned : kBarkWrapWidthSystem;
    int32_t w = 0, h = 0;
    if (wide) {
        UnicodeFontScope scope(g_BarkFontNumber);
        int32_t third = 0;
        UnicodeFont::MeasureWrapped(static_cast<CUnicodeBarkGump*>(g)->wideText, wrap, w, h, third);
        // Leaves a pixel on each side for the outline; RenderText draws from 1, 1 and wraps at
        // width - 2 to match.
        w += 2;
        h += 2;
    } else {
        int ascent = 0;
        // An empty text is measured as one space, so it still gets the height of a line.
        MeasureAsciiTextWrapped(g->font, g->text.empty() ? std::string_view(" ") : g->text, wrap, w,
                                h, ascent, 0);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    g->width = w;
    g->height = h;

    if (!owner) {
        g->x = 0;
        // The bottom edge of a system text; its height is taken off below. On a 480-pixel screen a
        // plain text 15 high starts at 435 - 15 = 420.
        g->y = std::min(GetScreenHeight(), GetBackBufferHeight()) - (wide ? 48 : 45);
    } else if (g->OwnerInContainer()) {
        CGump* window = ContainerWindowOf(owner);
        if (!window) {
            // The text is already chained, and its destructor takes it out again.
            delete g;
            return nullptr;
        }
        int32_t wx = 0, wy = 0;
        window->GetScreenPosition(wx, wy);
        // Inside a container the object's x and y are places in the window, so the window's screen
        // position is added.
        g->anchorX = wx + owner->x;
        g->anchorY = wy + owner->y;
        g->x = g->anchorX;
        g->y = g->anchorY;
    } else {
        HeadPoint(owner, true, g->anchorX, g->anchorY);
        if (owner->IsMobile()) {
            g->anchorY += static_cast<const CMobile*>(owner)->verticalBoundsOffset;
        }
        g->x = g->anchorX;
        g->y = g->anchorY;
        if (!owner->IsMobile() && mode == Journal::kPrefixYouSee && !owner->IsCorpse()) {
            // Moves the text to the click but leaves the anchor at the head point. PlaceOverOwner
            // later adds only the anchor's movement, so the distance from click to head is kept.
            GetLastWorldClickPoint(g->x, g->y);
        }
    }
    if (owner) {
        g->x -= w / 2;
    }
    // The desired place is kept before clamping, so a text pushed in from an edge can return to
    // its true place when its owner moves. Stack also judges by it.
    g->desiredX = g->x;
    g->y -= h;
    g->desiredY = g->y;
    g->ClampIntoView();

    g->frames.assign(1, GumpFrame{});
    g->AllocateFrame(0, w, h);
    g->RenderText(g->hue);

    // Older texts move up by the height of the new one. With h = 30, a desiredY of 100 becomes 70,
    // and one of 10 becomes -20 while y stops at 0; Stack then separates texts that meet at the
    // edge.
    for (CBarkGump* older = g->chainNext; older; older = older->chainNext) {
        older->desiredY -= h;
        older->y = std::max(older->desiredY, 0);
        if (older->y + older->height > older->LimitY() + 1) {
            older->y = older->LimitY() + 1 - older->height;
        }
    }
    g->Stack();

    g->startTick = platform::GetTickCount();
    g->lifetime = LifetimeFor(h);
    // Last, so that the window list only ever receives a text with its pixels, place and lifetime
    // set.
    g->Link(nullptr);
    return g;
}

CBarkGump::CBarkGump() {
    debugName = "bark gump";
    const std::string& code = GetLanguageCode();
    CopyIntoField(language, code);
}

CBarkGump::~CBarkGump() {
    // An entry left behind would point to a deleted text and be followed when the window closes.
    ForgetAttachment(attachedGump_, this);
    CStaticItem* object = ownerObject ? ownerObject : owner;
    // The head moves on only if this text is still the head; DeleteOverheadTextsOf has advanced it
    // beforehand.
    if (object && object->overheadText == this) {
        object->overheadText = chainNext;
    } else if (g_systemHead == this) {
        g_systemHead = chainNext;
    }
    if (chainPrev) {
        chainPrev->chainNext = chainNext;
    }
    if (chainNext) {
        chainNext->chainPrev = chainPrev;
    }
    chainPrev = chainNext = nullptr;
    // A gap in the chain is closed by putting the remaining texts back over the owner and stacking
    // them from the newest. Group deletions skip this, since their other texts are about to go
    // too.
    if (object && !g_noRestack && !IsTearingDown() && object->overheadText) {
        for (CBarkGump* t = object->overheadText; t; t = t->chainNext) {
            t->PlaceOverOwner();
        }
        object->overheadText->Stack();
    }
    // The owner may be going itself: the gump base must not look at it.
    owner = nullptr;
    ownerObject = nullptr;
}

void CBarkGump::AttachTo(CGump* window) {
    // The old entry goes first, so a text is indexed under one window at most.
    ForgetAttachment(attachedGump_, this);
    attachedGump_ = window;
    if (window) {
        g_textsOverWindow.emplace(window, this);
    }
}

// An object carried directly by a mobile does not count as contained. Whether the container's
// window is open is not asked here.
bool CBarkGump::OwnerInContainer() const {
    if (!ownerObject || !ownerObject->HasSerial()) {
        return false;
    }
    const CItem* holder = static_cast<const CItem*>(ownerObject)->container;
    return holder && !holder->IsMobile();
}

bool CBarkGump::UsesScreenOffset() const {
    return !OwnerInContainer();
}

// Contained objects' texts may use the whole back buffer, the others only the game screen. The
// result is the last usable column, not the width.
int32_t CBarkGump::LimitX() const {
    return (OwnerInContainer() ? GetBackBufferWidth() : GetScreenWidth()) - 1;
}

int32_t CBarkGump::LimitY() const {
    return (OwnerInContainer() ? GetBackBufferHeight() : GetScreenHeight()) - 1;
}

void CBarkGump::ClampIntoView() {
    // The inner max keeps the bounds in order: std::clamp is undefined when the upper bound is
    // below the lower. A text larger than the view starts at 0.
    x = std::clamp(x, 0, std::max(0, LimitX() - width));
    y = std::clamp(y, 0, std::max(0, LimitY() - height));
}

void CBarkGump::RenderText(uint16_t drawHue) {
    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    frame->Clear();
    const Rect clip{0, 0, frame->width, frame->height};
    DrawAsciiTextWrapped(0, 0, font, drawHue, text, width, frame->pixels.data(), frame->pitch, clip,
                         0, 0, false);
}

void CUnicodeBarkGump::RenderText(uint16_t drawHue) {
    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    frame->Clear();
    // The same font as in the measuring step; another one could wrap the lines differently and
    // overflow the frame.
    UnicodeFontScope scope(g_BarkFontNumber);
    const Rect clip{0, 0, frame->width, frame->height};
    // The whole text takes one colour, shade 30 of its hue; hues count from 1.
    const uint16_t colour = GetHueEntry(static_cast<int32_t>(drawHue) - 1).colours[30];
    UnicodeFont::DrawWrapped(frame->pixels.data(), width - 2, frame->pitch, wideText, 1, 1, colour,
                             clip, false);
    // Must follow the drawing, since the outline is made around the pixels already there.
    AddTextOutline(frame->pixels.data(), frame->pitch, frame->height, kOutlineColour);
}

// Fits the whole chain into the view, whichever of its texts it is called on. It first deletes the
// oldest texts until the heights fit, then packs the rest against the top or bottom edge if they
// cross it. The text it is called on is never deleted, so Finish can go on using its new one.
void CBarkGump::Stack() {
    CBarkGump* head = this;
    while (head->chainPrev) {
        head = head->chainPrev;
    }
    CBarkGump* oldest = this;
    int64_t sum = 0;
    for (CBarkGump* t = head; t; t = t->chainNext) {
        sum += t->height;
        oldest = t;
    }
    const int32_t limit = LimitY();
    // With a limit of 99, three texts of 40 add up to 120, so the oldest goes and 80 remain.
    while (sum > limit && oldest != this) {
        CBarkGump* newer = oldest->chainPrev;
        sum -= oldest->height;
        const bool was = g_noRestack;
        // Without this the destructor would call Stack again and could delete texts that this loop
        // still points to.
        g_noRestack = true;
        delete oldest;
        g_noRestack = was;
        oldest = newer;
    }
    // Tests the desired place, because y has already been clamped and would hide the overflow. The
    // oldest is pinned to the top and each newer one follows directly below: heights 15 and 30
    // give y 0 and 15.
    if (oldest->desiredY < 0) {
        oldest->y = 0;
        for (CBarkGump* t = oldest->chainPrev; t; t = t->chainPrev) {
            t->y = t->chainNext->y + t->chainNext->height;
        }
    } else if (head->desiredY + head->height > limit + 1) {
        // At the bottom the newest is pinned instead, and the older ones pile up above it.
        head->y = limit + 1 - head->height;
        for (CBarkGump* t = head->chainNext; t; t = t->chainNext) {
            t->y = t->chainPrev->y - t->height;
        }
    }
}

// Adds the head point's movement since the last call, so the text keeps the offsets that stacking
// or a click gave it: a head going from 200 to 212 moves desiredX by 12. Texts of the player and
// of contained objects stay put. Each text is clamped alone, so callers should run Stack
// afterwards to part those that meet at an edge.
void CBarkGump::PlaceOverOwner() {
    if (!ownerObject || ownerObject->IsPlayer() || OwnerInContainer()) {
        return;
    }
    int32_t nx = 0, ny = 0;
    HeadPoint(ownerObject, true, nx, ny);
    desiredX += nx - anchorX;
    desiredY += ny - anchorY;
    x = desiredX;
    y = desiredY;
    anchorX = nx;
    anchorY = ny;
    ClampIntoView();
}

bool OverlapsGumps(const CBarkGump* gump) {
    assert(gump && "OverlapsGumps needs a text");
    const Rect mine = gump->GetScreenRect();
    // The walk stops at the text itself, so only visible texts in front of it count; other kinds
    // of gump do not.
    for (const CGump* g = g_front; g && g != gump; g = g->nextSibling) {
        if (g->IsBarkGump() && g->visible && RectsIntersect(g->GetScreenRect(), mine)) {
            return true;
        }
    }
    return false;
}

// Mixes source and destination half and half, leaving the destination where the source is 0.
// Strides count pixels, not bytes.
void BlendRowsHalf(int32_t rows, int32_t count, uint16_t* dst, const uint16_t* src,
                   int32_t dstStride, int32_t srcStride) {
    for (int32_t row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
        if (!g_Use565) {
            BlendPixelsHalf(dst, src, count);
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            if (src[i] != 0) {
                // The mask clears the bits that the shift pushes from one 565 channel into the
                // next: 0xFFFF halves to 0x7BEF. Setting the lowest bit keeps the result from
                // being 0.
                dst[i] = static_cast<uint16_t>(
                    (((dst[i] >> 1) & 0x7BEF) + ((src[i] >> 1) & 0x7BEF)) | 1);
            }
        }
    }
}

void CBarkGump::Draw(const Rect& clip) {
    if (!visible || !RectsIntersect(GetScreenRect(), clip)) {
        return;
    }
    // A text with no other text in front is drawn solid; one that is overlapped is blended, so
    // that the texts in front stay readable.
    if (!OverlapsGumps(this)) {
        CGump::Draw(clip);
        return;
    }
    const GumpFrame* frame = GetCurrentFrame();
    if (frame && frame->HasPixels()) {
        int32_t sx = 0, sy = 0;
        GetScreenPosition(sx, sy);
        // The blitter hands over one row at a time, so the strides play no part and are 0.
        auto blend = [](uint16_t* d, const uint16_t* s, int n) { BlendRowsHalf(1, n, d, s, 0, 0); };
        BlitToBackBuffer(blend, frame->pixels.data(), frame->pitch,
                         std::min<int32_t>(width, frame->width),
                         std::min<int32_t>(height, frame->height), sx, sy, clip);
    }
}

CBarkGump* GetSystemBarkHead() {
    return g_systemHead;
}

void DeleteOverheadTextsOf(CStaticItem* object) {
    if (!object) {
        return;
    }
    // The old value is put back at the end, so a call made within another group deletion does not
    // turn restacking on too early.
    const bool was = g_noRestack;
    g_noRestack = true;
    while (CBarkGump* text = object->overheadText) {
        // The head moves on before the delete, so the loop advances and the object does not point
        // to a freed text.
        object->overheadText = text->chainNext;
        delete text;
    }
    g_noRestack = was;
}

void DeleteAllOverheadTexts() {
    const bool was = g_noRestack;
    g_noRestack = true;
    GumpListCursor cursor;
    for (CGump* g = g_front; g; g = cursor.next) {
        // Read before the delete, which frees g and its links.
        cursor.next = g->nextSibling;
        if (g->IsBarkGump()) {
            delete g;
        }
    }
    g_noRestack = was;
}

void DeleteBarksAttachedTo(const CGump* window) {
    const size_t count = g_textsOverWindow.count(window);
    if (count == 0) {
        return;
    }
    if (count == 1) {
        // A single text is taken straight from the index. The test for a linked top-level gump
        // keeps the result the same as that of the list walk below, which meets only such gumps.
        CBarkGump* text = g_textsOverWindow.find(window)->second;
        if (text != window && IsTopLevelLinked(text)) {
            delete text;
        }
        return;
    }
    // Several texts go front to back, as the window list holds them (a raised window raises
    // its texts with it).
    GumpListCursor cursor;
    // Walks the window list, not the index, whose entries are erased by each deleted text's
    // destructor and would break an iteration over them.
    for (CGump* g = g_front; g; g = cursor.next) {
        cursor.next = g->nextSibling;
        if (g != window && g->IsBarkGump() &&
            static_cast<const CBarkGump*>(g)->GetAttachedGump() == window) {
            delete g;
        }
    }
}

CBarkGump* BarkBuilder::MakeAscii(CStaticItem* owner, std::string_view text, uint16_t hue,
                                  int32_t font, CGump* attached, bool keep) {
    auto* g = new CBarkGump();
    g->text.assign(text);
    g->hue = hue;
    g->font = font;
    g->keep = keep ? 1 : 0;
    return BarkBuilder::Finish(g, owner, attached, false, g->text, {});
}

CBarkGump* BarkBuilder::MakeWide(CStaticItem* owner, std::u16string_view text, uint16_t hue,
                                 int32_t font, std::string_view language, CGump* attached) {
    auto* g = new CUnicodeBarkGump();
    g->debugName = "unicode bark gump";
    g->wideText.assign(text);
    g->hue = hue;
    g->font = font;
    // Replaces the player's language code set by the constructor; an empty language becomes "enu".
    CopyIntoField(g->language, language.empty() ? std::string_view("enu") : language);
    return BarkBuilder::Finish(g, owner, attached, true, {}, g->wideText);
}

CBarkGump* CreateBarkGump(CStaticItem* owner, std::string_view text, uint16_t hue, int32_t font,
                          CGump* attached, bool keep) {
    return BarkBuilder::MakeAscii(owner, text, hue, font, attached, keep);
}

CBarkGump* CreateUnicodeBarkGump(CStaticItem* owner, std::u16string_view text, uint16_t hue,
                                 int32_t font, std::string_view language, CGump* attached) {
    return BarkBuilder::MakeWide(owner, text, hue, font, language, attached);
}

CBarkGump* CreateSystemBark(std::string_view text, uint16_t hue, int32_t font) {
    return CreateBarkGump(nullptr, text, hue, font, nullptr, false);
}

CBarkGump* CreateWideSystemBark(std::u16string_view text, uint16_t hue, int32_t font,
                                std::string_view language) {
    return CreateUnicodeBarkGump(nullptr, text, hue, font, language, nullptr);
}

void ShowTranslatedOverheadText(uint32_t serial, std::u16string_view translation) {
    if (serial == 0) {
        return;
    }
    // The object is looked up by serial at this moment, so a translation for one that no longer
    // exists is dropped.
    if (CItem* object = FindObjectBySerial(serial)) {
        CreateUnicodeBarkGump(object, translation, kBarkHighlightHue, g_BarkFontNumber,
                              GetLanguageCode(), nullptr);
    }
}
