// The bill's life, picture, buttons and signature: entries with their quantities and the
// buttons that step them, the total (and the player's funds when buying), and the signature
// whose completion sends the purchase or the sale.
#include "windows/world/trade/bill_gump.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/report/report.h"
#include "app/settings/game_state.h"
#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "net/transport/packet_builders.h"
#include "windows/character/items/item_props.h"
#include "world/objects/item.h"
#include "world/objects/world_packets.h"

namespace {

constexpr int32_t kBuyArt = 2161;
constexpr int32_t kSellArt = 2163;
constexpr int32_t kThumbArt = 2088;
constexpr int32_t kThumbY = 66;
constexpr int32_t kThumbTrack = 154;
constexpr int32_t kIncreaseArt = 55, kDecreaseArt = 56;
constexpr Rect kListRect{17, 66, 243, 156};  // inclusive
// Rows start at 68, 103 and 138. The next would start at 173, past kLastRowTop, so three rows fit.
constexpr int32_t kFirstRowY = 68;
constexpr int32_t kRowPitch = 35;
constexpr int32_t kLastRowTop = 154;
constexpr int32_t kButtonTop = 76;
constexpr int32_t kButtonMaxHeight = 17;
constexpr int32_t kFont = 9;
constexpr int32_t kQuantityHue = 543;
constexpr int32_t kTotalHue = 902;
constexpr int32_t kTextColour = 0x34E4;
constexpr int32_t kSignatureFont = 5;
constexpr int32_t kSignatureMaxWidth = 124;
constexpr int32_t kSignatureStep = 6;
constexpr int32_t kSignatureX = 74, kSignatureY = 194;
constexpr int32_t kSignatureSlack = 16;
constexpr int32_t kShopOffsetX = 170, kShopOffsetY = 214;
constexpr uint8_t kBuyFlag = 2;
constexpr uint32_t kRowViewFlags =
    kHtmlReadOnly | kHtmlNoScrollBar | kHtmlNoFrame | kHtmlNoHeaderNoLinks;
// A packet's 16-bit length bounds the entries one request carries.
constexpr size_t kMaxPacketLength = 0xFFFF;

// An entry's step button: its press starts the bill's repeat count again.
class CBillStepButton : public CButtonGump {
public:
    CBillStepButton(int32_t px, int32_t py, ButtonCallback action, int32_t art)
        : CButtonGump(px, py, 0, kButtonRepeat, 0, action, art, art, 0) {}
    void OnLButtonDown(int32_t px, int32_t py) override {
        if (parent && parent->IsBillGump()) {
            static_cast<CBillGump*>(parent)->repeatCounter = 0;
        }
        CButtonGump::OnLButtonDown(px, py);
    }
};

CBillGump* Bill(CGump* window) {
    return static_cast<CBillGump*>(window);
}

// The fallback keeps the signature from being empty. Measuring and drawing both take the name from
// here, so they agree on its width.
std::string PlayerSignature() {
    return g_CharacterName.empty() ? std::string("NoName") : g_CharacterName;
}

void DrawNumber(GumpFrame& frame, uint64_t value, int32_t x, int32_t y, int32_t hue) {
    DrawAsciiText(x, y, kFont, hue, std::to_string(value), frame.pixels.data(), frame.pitch,
                  Rect{0, 0, frame.width, frame.height});
}

}  // namespace

CBillGump::CBillGump(int32_t px, int32_t py, CShopGump* owningShop, bool sellMode)
    : sellList(sellMode), shop(owningShop) {
    debugName = "bill gump";
    x = minimizedX = px;
    y = minimizedY = py;
    owner = shop ? shop->owner : nullptr;
    // The art's size becomes the window's size, so it must be known before the frame is allocated.
    GetGumpSize(static_cast<uint32_t>(sellMode ? kSellArt : kBuyArt), width, height);
    frames.assign(1, {});
    AllocateFrame(0, width, height);
    thumb = new CThumbGump(236, kThumbY, true, kThumbY + kThumbTrack, this, kThumbArt);
    thumb->Link(this);
    // These buttons are bare areas over marks in the window art. Their callbacks are handed the
    // bill, not the button, which is why Bill may cast the argument.
    auto button = [this](CButtonGump::RectArea area, int32_t mode, ButtonCallback action) {
        (new CButtonGump(area, 0, mode, 0, action, 0))->Link(this);
    };
    button({232, 50, 251, 62}, kButtonRepeat, [](CGump* g) { Bill(g)->ScrollUp(); });
    button({232, 156, 251, 171}, kButtonRepeat, [](CGump* g) { Bill(g)->ScrollDown(); });
    button({34, 196, 54, 218}, kButtonPush, [](CGump* g) { Bill(g)->OnAccept(); });
    button({207, 200, 223, 215}, kButtonPush, [](CGump* g) { Bill(g)->OnClear(); });
    // The views are made once and reused: Layout hides them all, then fills and shows one for each
    // visible row.
    for (CHtmlGump*& view : rowViews) {
        view = new CHtmlGump(this, 0, kRowViewFlags, 0, true);
        view->SetRect(0, 0, 130, 35);
        view->SetText(u" ", kTextColour);
        view->visible = 0;
        // The rows' texts are the window's own: presses on them go to the window.
        view->mouseTransparent = 1;
    }
}

// Bill and shop close together, whichever goes first. Both links are cut before the shop is
// deleted, so that its destructor finds no bill and does not delete this one a second time.
CBillGump::~CBillGump() {
    if (CShopGump* s = shop) {
        shop = nullptr;
        s->billGump = nullptr;
        delete s;
    }
}

// Adds in 64 bits, so large quantities at large prices do not wrap. Three at 12 and two at 50 give
// 136. Without a shop the total is 0.
uint64_t CBillGump::ComputeTotal() const {
    uint64_t sum = 0;
    if (!shop) {
        return sum;
    }
    if (shop->sellList) {
        for (const ShoppingListEntry& e : shop->shoppingList) {
            sum += uint64_t{e.quantity} * shop->UnitPrice(e);
        }
        return sum;
    }
    // One walk over the goods prices every entry.
    std::unordered_map<uint64_t, uint32_t> prices;
    for (const ShopGood& g : shop->Goods()) {
        // Layer and serial share one key, the layer in the upper 32 bits, so equal serials on
        // different layers stay apart. If a pair occurs twice, the first price stands.
        prices.emplace(uint64_t{g.layer} << 32 | g.item->serial, g.item->shopPrice);
    }
    for (const ShoppingListEntry& e : shop->shoppingList) {
        const auto found = prices.find(uint64_t{e.layer} << 32 | e.serial);
        // An entry whose goods are no longer in the stock adds nothing.
        sum += found == prices.end() ? 0 : uint64_t{e.quantity} * found->second;
    }
    return sum;
}

// Repaints the bill from the shopping list: art, rows, sums, signature, then buttons. The total is
// shown as stored, not computed here, so it must be up to date before the call.
void CBillGump::Layout() {
    // Hidden before anything can return, so a row that has left the list does not linger.
    for (CHtmlGump* view : rowViews) {
        view->visible = 0;
    }
    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    // Lays clean art over the frame, which wipes the numbers and the signature of the layout
    // before.
    DrawWindowArt(*frame, background, sellList ? kSellArt : kBuyArt);
    const std::vector<ShoppingListEntry> none;
    const std::vector<ShoppingListEntry>& list = shop ? shop->shoppingList : none;
    // The list may have shrunk since the last layout: firstEntry 4 with three entries left becomes
    // 2. The empty case is apart because size() - 1 would wrap around.
    firstEntry = std::min(firstEntry, list.empty() ? size_t{0} : list.size() - 1);
    size_t views = 0;
    for (size_t i = firstEntry; i < list.size(); ++i) {
        const int32_t top = kFirstRowY + kRowPitch * static_cast<int32_t>(i - firstEntry);
        if (top > kLastRowTop) {
            break;
        }
        const std::string quantity = std::to_string(list[i].quantity);
        int32_t w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(kFont, quantity, w, h, ascent);
        // Right-aligns the number to end at x 44, but never starts it left of 19: a width of 12
        // starts at 32, a width of 30 at 19.
        DrawAsciiText(std::max(44 - w, 19), top + 4 + ascent, kFont, kQuantityHue, quantity,
                      frame->pixels.data(), frame->pitch, Rect{0, 0, frame->width, frame->height});
        if (views < rowViews.size()) {
            // The shop cannot be null here, since without one the list is empty and the loop does
            // not run.
            ShowRowView(*rowViews[views], rowTexts[views], 54, top, 130, kRowPitch,
                        shop->EntryTextOf(list[i]), kTextColour);
            ++views;
        }
    }
    if (sellList) {
        DrawNumber(*frame, total, 188, 172, kTotalHue);
    } else {
        DrawNumber(*frame, total, 70, 171, kTotalHue);
        DrawNumber(*frame, shop ? shop->playerFunds : 0, 188, 171, kTotalHue);
    }
    // The fresh art has covered what was signed so far, so it is drawn again up to the same
    // column.
    if (signatureShown > 0) {
        DrawSignature();
    }
    LayoutRowButtons();
}

// Places a pair of step buttons beside each visible entry, using the firstEntry that Layout has
// just brought into range. Pairs are made on first need and kept by serial, so an entry that
// scrolls away and back gets its own pair again.
void CBillGump::LayoutRowButtons() {
    for (RowButtons& pair : rowButtons) {
        pair.increase->visible = pair.decrease->visible = 0;
    }
    if (!shop) {
        return;
    }
    const std::vector<ShoppingListEntry>& list = shop->shoppingList;
    for (size_t i = firstEntry; i < list.size(); ++i) {
        const int32_t by = kButtonTop + kRowPitch * static_cast<int32_t>(i - firstEntry);
        if (by > kLastRowTop) {
            break;
        }
        auto pair = std::find_if(rowButtons.begin(), rowButtons.end(),
                                 [&](const RowButtons& b) { return b.serial == list[i].serial; });
        if (pair == rowButtons.end()) {
            RowButtons made{list[i].serial,
                            new CBillStepButton(
                                0, 0, [](CGump* g) { Bill(g)->OnIncrease(); }, kIncreaseArt),
                            new CBillStepButton(
                                0, 0, [](CGump* g) { Bill(g)->OnDecrease(); }, kDecreaseArt)};
            for (CButtonGump* b : {made.increase, made.decrease}) {
                // ChangeByStep finds the entry by this id. The casts to signed and back keep all
                // 32 bits, so large serials survive.
                b->id = static_cast<int32_t>(made.serial);
                b->reportId = 1;
                b->Link(this);
            }
            rowButtons.push_back(made);
            // push_back may have moved the storage, so the iterator is taken afresh.
            pair = rowButtons.end() - 1;
        }
        // Cuts the last pair at the list's lower edge. Button tops are 76, 111 and 146, so the
        // third gets at most 154 - 146 = 8 pixels. A height of 0 hides the button.
        const int32_t cut = std::min(kButtonMaxHeight, kLastRowTop - by);
        for (auto [button, bx, art] :
             {std::tuple{pair->increase, kListRect.right - 42, kIncreaseArt},
              std::tuple{pair->decrease, kListRect.right - 22, kDecreaseArt}}) {
            button->x = bx;
            button->y = by;
            button->height = std::min(GumpArtHeight(art), cut);
            button->visible = button->height > 0 ? 1 : 0;
        }
    }
}

void CBillGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const GumpFrame* frame = GetCurrentFrame();
    int32_t sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    if (frame && frame->HasPixels()) {
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame->pixels.data(), frame->pitch,
                         frame->width, frame->height, sx, sy, clip);
    }
    const Rect window = IntersectRects(clip, Rect{sx, sy, sx + width, sy + height});
    // The list's right and bottom edges are inclusive, hence the + 1. A row view in the third row,
    // from 138 to 173, is cut off after 156.
    const Rect list =
        IntersectRects(clip, Rect{sx + kListRect.left, sy + kListRect.top, sx + kListRect.right + 1,
                                  sy + kListRect.bottom + 1});
    // Walks from the last child back to the first. The thumb stands beside the list and may use
    // the whole window; the other children are held to the list.
    for (CGump* c = lastChild; c; c = c->prevSibling) {
        const Rect& area = c == thumb ? window : list;
        if (!area.IsEmpty()) {
            c->Draw(area);
        }
    }
}

bool CBillGump::HitTest(int32_t px, int32_t py) {
    return ShopWindowHit(*this, px, py);
}

// Raises the shop along with the bill, so that the pair is not split by other windows.
void CBillGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    if (shop) {
        shop->BringToFront(false);
    }
    click.Press(px, py);
}

void CBillGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!click.held) {
        return;
    }
    click.Move(px, py);
    MoveBy(px - click.pressX, py - click.pressY, true);
    if (shop) {
        // The shop's place is derived from the bill's new one instead of being moved by the same
        // distance, so the two cannot drift apart: a bill at (400, 300) puts the shop at (230,
        // 86).
        shop->MoveTo(x - kShopOffsetX, y - kShopOffsetY, false);
    }
}

void CBillGump::OnLButtonUp(int32_t, int32_t) {
    click.Release();
    SetCapturedGump(nullptr);
}

// Closing the bill closes the shop as well, through the destructor. The capture is released first,
// while the window still exists.
void CBillGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    delete this;
}

void CBillGump::OnHover() {
    // Acts only once the press has settled as a single click, so a drag does not ask for an item's
    // properties.
    if (click.Hover() != ShopClick::Settled::SingleClick || !shop) {
        return;
    }
    const int32_t at = EntryAt(click.pressX, click.pressY);
    if (at >= 0) {
        ItemProps::OnHover(shop->shoppingList[static_cast<size_t>(at)].serial, 1, 1);
    }
}

void CBillGump::OnMouseMove(int32_t px, int32_t py) {
    ResetMouseCursor(0);
    const int32_t at = EntryAt(px, py);
    if (at >= 0 && shop) {
        ItemProps::OnHover(shop->shoppingList[static_cast<size_t>(at)].serial, 0, 1);
    } else {
        ItemProps::Hide();
    }
}

// Returns an index into the whole list, not a row number on screen. Accepts x from 20 to 240. With
// rows of 35, y 110 is past the first row's end at 103 and falls in the second, giving firstEntry
// + 1.
int32_t CBillGump::EntryAt(int32_t px, int32_t py) const {
    if (!shop || px <= 19 || px >= 241 || py < kFirstRowY) {
        return -1;
    }
    int32_t top = kFirstRowY;
    const std::vector<ShoppingListEntry>& list = shop->shoppingList;
    for (size_t i = firstEntry; i < list.size() && top <= kListRect.bottom; ++i) {
        int32_t rowHeight = kRowPitch;
        // A name given by number is wrapped to a width of 100 and may need more than the usual 35
        // pixels, so its text is measured.
        if (ShopNumericName(shop->EntryName(list[i])) != 0) {
            int32_t widest = 0, textHeight = 0, third = 0;
            UnicodeFont::MeasureWrapped(shop->EntryTextOf(list[i]), 100, widest, textHeight, third);
            rowHeight = std::max(rowHeight, textHeight);
        }
        if (py < top + rowHeight) {
            return static_cast<int32_t>(i);
        }
        top += rowHeight;
    }
    return -1;
}

void CBillGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    if (notches > 0) {
        ScrollUp();
    } else if (notches < 0) {
        ScrollDown();
    }
}

// Tells the thumb the scroll position and the entry count. Call it after Layout, which may still
// lower firstEntry.
void CBillGump::PlaceThumb() {
    thumb->SetPosition(static_cast<int32_t>(firstEntry),
                       shop ? static_cast<int32_t>(shop->shoppingList.size()) : 0);
}

// The list stays put while the signature is being drawn, as it does for the other ways of
// scrolling.
void CBillGump::ScrollUp() {
    if (signing) {
        return;
    }
    if (firstEntry > 0) {
        --firstEntry;
    }
    Layout();
    PlaceThumb();
}

void CBillGump::ScrollDown() {
    if (signing || !shop) {
        return;
    }
    // Adding on the left avoids size() - 1, which would wrap on an empty list. With five entries
    // the last start is 4.
    if (firstEntry + 1 < shop->shoppingList.size()) {
        ++firstEntry;
    }
    Layout();
    PlaceThumb();
}

// Here the thumb is the source of the move, so it is not placed again.
void CBillGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if (signing || !shop || range <= 0 || shop->shoppingList.empty()) {
        return;
    }
    const int64_t n = static_cast<int64_t>(shop->shoppingList.size());
    // The empty check above guarantees n of at least 1, which clamp needs for a valid range.
    firstEntry = static_cast<size_t>(std::clamp<int64_t>(ThumbShare(position, range, n), 0, n - 1));
    Layout();
}

// Only starts the signature; Update draws it and sends the request. Pressing again while it runs
// does not start it over.
void CBillGump::OnAccept() {
    if (!signing) {
        signing = true;
        signatureShown = 0;
    }
}

void CBillGump::OnClear() {
    if (!shop) {
        return;
    }
    // Takes out the first entry by its full quantity until none is left, so the loop relies on an
    // entry at zero leaving the list. Going through the shop's own methods lets it keep its side
    // in step.
    while (!shop->shoppingList.empty()) {
        // A copy, since the entry in the list may vanish during the call that uses it.
        const ShoppingListEntry e = shop->shoppingList.front();
        if (shop->sellList) {
            shop->ChangeSellQuantity(e.row, -e.quantity);
        } else {
            shop->ChangeBuyQuantity(e.layer, e.serial, -e.quantity);
        }
    }
    shop->Layout();
    thumb->SetPosition(0, 0);
}

// Changes one entry by a signed step whose size TransferStep takes from repeatCounter. While
// signing nothing changes, so the request matches the list the player accepted.
void CBillGump::ChangeByStep(int32_t sign) {
    if (signing || !shop) {
        return;
    }
    const auto serial = static_cast<uint32_t>(lastButtonId);
    for (const ShoppingListEntry& e : shop->shoppingList) {
        if (e.serial == serial) {
            const int32_t step = sign * TransferStep(repeatCounter);
            if (shop->sellList) {
                shop->ChangeSellQuantity(e.row, step);
            } else {
                shop->ChangeBuyQuantity(e.layer, e.serial, step);
            }
            // The change may have removed the entry from the list being walked, so the walk must
            // not go on.
            break;
        }
    }
    shop->Layout();
}

void CBillGump::OnIncrease() {
    ChangeByStep(1);
}

void CBillGump::OnDecrease() {
    ChangeByStep(-1);
}

int32_t CBillGump::SignatureWidth() const {
    int32_t w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(kSignatureFont, PlayerSignature(), w, h, ascent);
    // A name 90 pixels wide gives 92; one of 140 is held to 124 and its end is cut off.
    return std::min(w + 2, kSignatureMaxWidth);
}

// Draws the full name into a scratch picture and copies only the first signatureShown columns to
// the frame. That reveals it from left to right, cutting through letters where needed.
void CBillGump::DrawSignature() {
    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    const std::string name = PlayerSignature();
    int32_t w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(kSignatureFont, name, w, h, ascent);
    const int32_t full = SignatureWidth();
    if (full <= 0 || h <= 0) {
        return;
    }
    // Glyphs may reach below the measured line: the scratch picture has room for them.
    const int32_t rows = h + kSignatureSlack;
    std::vector<uint16_t> scratch(static_cast<size_t>(full) * static_cast<size_t>(rows), 0);
    // The text's baseline sits on the last row of the measured line.
    DrawAsciiText(0, h - 1, kSignatureFont, kTotalHue, name, scratch.data(), full,
                  Rect{0, 0, full, rows});
    const int32_t columns = std::min(signatureShown, full);
    for (int32_t row = 0; row < rows && kSignatureY + row < frame->height; ++row) {
        uint16_t* to = frame->Row(kSignatureY + row);
        const uint16_t* from = scratch.data() + static_cast<size_t>(row) * full;
        for (int32_t col = 0; col < columns && kSignatureX + col < frame->width; ++col) {
            // Pixels left at 0 are skipped, so the window art shows between the strokes.
            if (from[col]) {
                to[kSignatureX + col] = from[col];
            }
        }
    }
}

// Each call reveals six more columns. A signature 92 wide takes 16 calls: 90 after fifteen, then
// 92 by the min. signatureShown keeps its full value afterwards, so later layouts still show the
// signature.
void CBillGump::Update() {
    if (!signing) {
        return;
    }
    const int32_t full = SignatureWidth();
    signatureShown = std::min(signatureShown + kSignatureStep, full);
    DrawSignature();
    if (signatureShown >= full) {
        // Cleared before sending, so the request goes out once per signature.
        signing = false;
        SendTransaction();
    }
}

// Turns the shopping list into one request to the vendor. It needs the shop's owner for the serial
// and does nothing without one.
void CBillGump::SendTransaction() {
    if (!shop || !shop->owner) {
        return;
    }
    const std::vector<ShoppingListEntry>& list = shop->shoppingList;
    // A sold entry takes 6 bytes, serial and quantity; a bought one takes 7, with its layer.
    const size_t entrySize = shop->sellList ? 6 : 7;
    const size_t headerSize = shop->sellList ? 9 : 8;
    // At most 10921 entries fit when selling and 9361 when buying; either fills exactly 65535
    // bytes. A longer list is reported and not sent at all, rather than cut.
    if (headerSize + entrySize * list.size() > kMaxPacketLength) {
        ReportError("The shopping list is too long for one request: %zu entries.", list.size());
        return;
    }
    std::vector<uint8_t> buffer(headerSize + entrySize * list.size());
    // Set after the length check, so a refused list does not leave the shop waiting for a reply.
    shop->transactionPending = true;
    if (shop->sellList) {
        std::vector<SellEntry> items;
        for (const ShoppingListEntry& e : list) {
            items.push_back({e.serial, e.quantity});
        }
        SendWorldPacket(BuildSellItemsPacket(buffer, shop->owner->serial, items));
    } else {
        std::vector<BuyEntry> items;
        for (const ShoppingListEntry& e : list) {
            items.push_back({e.layer, e.serial, e.quantity});
        }
        SendWorldPacket(BuildBuyItemsPacket(buffer, shop->owner->serial, kBuyFlag, items));
    }
}
