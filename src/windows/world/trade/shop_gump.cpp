// The shop window's life, its mouse and its scrolling: made with its bill, moved and closed
// with it, rows chosen by a press and moved into the bill by a double click.
#include "windows/world/trade/shop_gump.h"

#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "platform/input_state.h"
#include "windows/character/items/item_props.h"
#include "windows/world/trade/bill_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/view/criminal_warning.h"

namespace {

constexpr int32_t kBuyArt = 2160;
constexpr int32_t kSellArt = 2162;
constexpr int32_t kThumbArt = 2088;
constexpr int32_t kThumbX = 236;
constexpr int32_t kThumbY = 66;
constexpr int32_t kThumbTrack = 188;
// The bill sits at this offset from the shop's corner, both when it is made and while the shop is
// dragged.
constexpr int32_t kBillOffsetX = 170;
constexpr int32_t kBillOffsetY = 214;
constexpr int32_t kMaxRepeat = 100;
constexpr uint32_t kRowViewFlags =
    kHtmlReadOnly | kHtmlNoScrollBar | kHtmlNoFrame | kHtmlNoHeaderNoLinks;

void ShopScrollUp(CGump* window) {
    auto* shop = static_cast<CShopGump*>(window);
    // The counter is shared with the transfer steps, so scrolling makes the next double click
    // start again from a step of 1.
    shop->repeatCounter = 0;
    shop->ScrollUp();
}

void ShopScrollDown(CGump* window) {
    auto* shop = static_cast<CShopGump*>(window);
    shop->repeatCounter = 0;
    shop->ScrollDown();
}

}  // namespace

// The first stock item with a serial becomes both the first shown and the selected good. This must
// come before Build, whose Layout already draws from it. With no stock both serials stay 0, and
// the list then starts at its first good.
CShopGump::CShopGump(int32_t px, int32_t py, CItem* vendor) {
    owner = vendor;
    x = minimizedX = px;
    y = minimizedY = py;
    if (CContainerItem* stock = VendorContainer(kShopStockLayer)) {
        for (CStaticItem* o = stock->firstContent; o; o = o->worldNext) {
            if (o->HasSerial()) {
                firstShownSerial = selectedSerial = static_cast<CItem*>(o)->serial;
                break;
            }
        }
    }
    Build(kBuyArt);
}

// The rows are moved into the window before Build runs, because Build's first Layout walks them.
CShopGump::CShopGump(int32_t px, int32_t py, CItem* vendor, std::vector<ShopSellEntry> rows)
    : sellList(true), sellEntries(std::move(rows)) {
    owner = vendor;
    x = minimizedX = px;
    y = minimizedY = py;
    Build(kSellArt);
}

// The order matters: Layout needs the frame to draw into and touches every row view without a null
// check, so both are made before it. The bill comes last and takes its place from x and y, which
// the constructors set beforehand.
void CShopGump::Build(int32_t art) {
    debugName = "shop gump";
    GetGumpSize(static_cast<uint32_t>(art), width, height);
    artId = -1;
    frames.assign(1, {});
    AllocateFrame(0, width, height);
    thumb = new CThumbGump(kThumbX, kThumbY, true, kThumbY + kThumbTrack, this, kThumbArt);
    thumb->Link(this);
    (new CButtonGump(CButtonGump::RectArea{232, 48, 251, 61}, 0, kButtonRepeat, 0, ShopScrollUp, 0))
        ->Link(this);
    (new CButtonGump(CButtonGump::RectArea{234, 192, 252, 206}, 0, kButtonRepeat, 0, ShopScrollDown,
                     0))
        ->Link(this);
    for (CHtmlGump*& view : rowViews) {
        view = new CHtmlGump(this, 0, kRowViewFlags, 0, true);
        // A placeholder size and text; Layout gives a view its real place and text when a row
        // needs it.
        view->SetRect(0, 0, 110, 1);
        view->SetText(u" ", 0);
        view->visible = 0;
        // The rows' texts are the window's own: presses on them go to the window.
        view->mouseTransparent = 1;
    }
    Layout();
    billGump = new CBillGump(x + kBillOffsetX, y + kBillOffsetY, this, sellList);
    // The bill is linked under no parent, so the shop's destructor deletes it itself.
    billGump->Link(nullptr);
    billGump->Layout();
}

CShopGump::~CShopGump() {
    // Releasing the stock below must not reach back into a shop that is going.
    transactionPending = true;
    // Closing a buy shop empties the vendor's two containers, but only when both are there. A sell
    // list shows the player's own items and leaves the containers alone.
    if (!sellList) {
        CContainerItem* stock = VendorContainer(kShopStockLayer);
        CContainerItem* resale = VendorContainer(kShopResaleLayer);
        if (stock && resale) {
            stock->DeleteContents();
            resale->DeleteContents();
        }
    }
    if (CBillGump* bill = billGump) {
        // Both links are cut before the delete, so neither window can reach the other through them
        // while the bill is torn down.
        billGump = nullptr;
        bill->shop = nullptr;
        delete bill;
    }
}

// The vendor is checked again on each call, since it can leave the world while the shop is open.
// Callers must expect null: the layer may be bare, or what is worn there may not be a container.
CContainerItem* CShopGump::VendorContainer(uint8_t layer) const {
    if (!owner || !IsValidObject(owner) || !owner->IsMobile()) {
        return nullptr;
    }
    CItem* worn = static_cast<CMobile*>(owner)->layers[layer];
    return worn && IsValidObject(worn) && worn->IsContainer() ? static_cast<CContainerItem*>(worn)
                                                              : nullptr;
}

// The list is built anew on each call and holds plain pointers into the world, so use it at once
// and keep only serial and layer between calls. Contents without a serial are skipped.
std::vector<ShopGood> CShopGump::Goods() const {
    std::vector<ShopGood> goods;
    for (uint8_t layer : {kShopStockLayer, kShopResaleLayer}) {
        if (CContainerItem* c = VendorContainer(layer)) {
            for (CStaticItem* o = c->firstContent; o; o = o->worldNext) {
                if (o->HasSerial()) {
                    goods.push_back({static_cast<CItem*>(o), layer});
                }
            }
        }
    }
    return goods;
}

// Looks in the one container of the given layer, so a selection whose item has gone or moved to
// the other layer gives null.
CItem* CShopGump::GoodAt(uint8_t layer, uint32_t serial) const {
    if (CContainerItem* c = VendorContainer(layer)) {
        for (CStaticItem* o = c->firstContent; o; o = o->worldNext) {
            if (o->HasSerial() && static_cast<CItem*>(o)->serial == serial) {
                return static_cast<CItem*>(o);
            }
        }
    }
    return nullptr;
}

bool ShopWindowHit(CGump& window, int32_t px, int32_t py) {
    const GumpFrame* frame = window.GetCurrentFrame();
    // The bounds are tested before the pixel is read, and a pixel of 0 counts as transparent. A
    // window without a frame can still be hit through its children.
    if (frame && px >= 0 && py >= 0 && px < frame->width && py < frame->height &&
        frame->PixelAt(px, py) != 0) {
        return true;
    }
    return window.HitsShownChild(px, py);
}

bool CShopGump::HitTest(int32_t px, int32_t py) {
    return ShopWindowHit(*this, px, py);
}

void CShopGump::Draw(const Rect& clip) {
    CGump::Draw(clip);
}

int32_t TransferStep(int32_t& counter) {
    // The counter is raised before it is tested: after a reset, calls 1 to 9 give 1 each and the
    // tenth already gives 2, so 19 calls add up to 9 + 20 = 29. The cap keeps a long run from
    // raising it without end.
    counter = std::min(counter + 1, kMaxRepeat);
    return counter < 10 ? 1 : counter < 20 ? 2 : counter < 50 ? 5 : 10;
}

int32_t CShopGump::NextStep() {
    return TransferStep(repeatCounter);
}

// Does nothing while the bill is signing, so the shopping list stays as it is then. The Shift path
// asks for the good's whole amount and leaves the repeat counter alone; the other paths raise it
// through NextStep.
void CShopGump::RepeatTransfer() {
    if (billGump && billGump->signing) {
        return;
    }
    if (sellList) {
        ChangeSellQuantity(selectedRow, NextStep());
    } else if (platform::IsKeyDown(platform::kVkShift)) {
        if (CItem* good = GoodAt(selectedLayer, selectedSerial)) {
            ChangeBuyQuantity(selectedLayer, selectedSerial, good->amount);
        }
    } else {
        ChangeBuyQuantity(selectedLayer, selectedSerial, NextStep());
    }
    Layout();
}

void CShopGump::Select(int32_t px, int32_t py) {
    ShopGood good;
    uint16_t row = 0;
    if (!sellList && BuyRowAt(px, py, good)) {
        selectedSerial = good.item->serial;
        selectedLayer = good.layer;
    } else if (sellList && SellRowAt(px, py, row)) {
        selectedRow = row;
    } else {
        // A press beside the rows clears only the flag. The old serial or row stays and keeps its
        // highlight, while the cleared flag lets the press drag the window.
        rowSelected = false;
        return;
    }
    rowSelected = true;
    Layout();
}

void CShopGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    click.Press(px, py);
    Select(px, py);
}

void CShopGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!click.held) {
        return;
    }
    click.Move(px, py);
    if (!rowSelected) {
        // The window follows from the first pixel; the click's threshold only decides whether the
        // press still counts as a click. Points are local to the window, so each difference is the
        // step still to make: a press at 40 and a pointer at 47 move it by 7.
        MoveBy(px - click.pressX, py - click.pressY, true);
        if (billGump) {
            billGump->MoveTo(x + kBillOffsetX, y + kBillOffsetY, false);
        }
    }
}

void CShopGump::OnLButtonUp(int32_t, int32_t) {
    // Release is called first in the test because it also resets the click state, which must
    // happen even when no row is selected.
    if (click.Release() && rowSelected) {
        RepeatTransfer();
    }
    SetCapturedGump(nullptr);
}

void CShopGump::OnRButtonUp(int32_t, int32_t) {
    // Capture is given up while the window still exists. After the delete no member may be
    // touched; the destructor takes the bill along.
    SetCapturedGump(nullptr);
    delete this;
}

// Acts only once a single click has settled, so the first half of a double click neither feeds a
// target cursor nor opens properties. While targeting, a click on a selected row ends here in both
// modes, but only buy mode delivers an item.
void CShopGump::OnHover() {
    if (click.Hover() != ShopClick::Settled::SingleClick) {
        return;
    }
    if (rowSelected && IsTargeting()) {
        if (!sellList) {
            if (CItem* good = GoodAt(selectedLayer, selectedSerial)) {
                DeliverToTargetCursor(good);
            }
        }
        return;
    }
    ShowPropertiesAt(click.pressX, click.pressY, true);
}

void CShopGump::OnMouseMove(int32_t px, int32_t py) {
    ResetMouseCursor(0);
    ShowPropertiesAt(px, py, false);
}

// The row index needs no further check, as the hit test takes it from a walk over sellEntries. A
// click that misses the rows leaves the shown properties up; a plain move off them hides them.
void CShopGump::ShowPropertiesAt(int32_t px, int32_t py, bool byClick) {
    ShopGood good;
    uint16_t row = 0;
    if (!sellList && BuyRowAt(px, py, good)) {
        ItemProps::OnHover(good.item->serial, byClick ? 1 : 0, 1);
    } else if (sellList && SellRowAt(px, py, row)) {
        ItemProps::OnHover(sellEntries[row].serial, byClick ? 1 : 0, 1);
    } else if (!byClick) {
        ItemProps::Hide();
    }
}

void CShopGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    // Only the sign of the notches counts, so one wheel event scrolls one row however far it
    // turned.
    if (notches > 0) {
        ScrollUp();
    } else if (notches < 0) {
        ScrollDown();
    }
}

namespace {

// The place of the first shown good among the goods, 0 when it is not listed.
size_t FirstShownIndex(const std::vector<ShopGood>& goods, uint32_t serial, uint8_t layer) {
    for (size_t i = 0; i < goods.size(); ++i) {
        if (goods[i].item->serial == serial && goods[i].layer == layer) {
            return i;
        }
    }
    return 0;
}

}  // namespace

// Buy mode remembers the first shown good by serial and layer, not by index, so goods added or
// removed above it do not shift the view. The step goes over the joined list: from the first
// resale good it leads to the last stock good.
void CShopGump::ScrollUp() {
    if (billGump && billGump->signing) {
        return;
    }
    if (sellList) {
        if (firstRow > 0) {
            --firstRow;
        }
    } else {
        const std::vector<ShopGood> goods = Goods();
        const size_t at = FirstShownIndex(goods, firstShownSerial, firstShownLayer);
        if (at > 0) {
            firstShownSerial = goods[at - 1].item->serial;
            firstShownLayer = goods[at - 1].layer;
        }
    }
    Layout();
    PlaceThumb();
}

void CShopGump::ScrollDown() {
    if (billGump && billGump->signing) {
        return;
    }
    if (sellList) {
        // The last row may become the top one: with 3 rows firstRow stops at 2. Adding on the
        // left, rather than subtracting from the size, keeps an empty list from wrapping around.
        if (firstRow + 1 < sellEntries.size()) {
            ++firstRow;
        }
    } else {
        const std::vector<ShopGood> goods = Goods();
        const size_t at = FirstShownIndex(goods, firstShownSerial, firstShownLayer);
        if (at + 1 < goods.size()) {
            firstShownSerial = goods[at + 1].item->serial;
            firstShownLayer = goods[at + 1].layer;
        }
    }
    Layout();
    PlaceThumb();
}

// Called after a step by button or wheel to bring the thumb along. OnScroll does not call it,
// since there the thumb's position is the input.
void CShopGump::PlaceThumb() {
    if (sellList) {
        thumb->SetPosition(firstRow, static_cast<int32_t>(sellEntries.size()));
        return;
    }
    const std::vector<ShopGood> goods = Goods();
    thumb->SetPosition(
        static_cast<int32_t>(FirstShownIndex(goods, firstShownSerial, firstShownLayer)),
        static_cast<int32_t>(goods.size()));
}

void CShopGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if ((billGump && billGump->signing) || range <= 0) {
        return;
    }
    if (sellList) {
        const int64_t n = static_cast<int64_t>(sellEntries.size());
        if (n > 0) {
            firstRow =
                static_cast<uint16_t>(std::min<int64_t>(ThumbShare(position, range, n), n - 1));
        }
    } else {
        const std::vector<ShopGood> goods = Goods();
        const int64_t n = static_cast<int64_t>(goods.size());
        if (n > 0) {
            // The share is held to a valid index: with 5 goods a share of 5 becomes 4, the last
            // good. The n > 0 test must come first, because clamp needs its upper bound not to lie
            // below 0.
            const auto at =
                static_cast<size_t>(std::clamp<int64_t>(ThumbShare(position, range, n), 0, n - 1));
            firstShownSerial = goods[at].item->serial;
            firstShownLayer = goods[at].layer;
        }
    }
    Layout();
}
