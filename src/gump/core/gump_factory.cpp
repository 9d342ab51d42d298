/*
 * Opens windows by owner and art id, reusing an open one where it can. OpenGump first looks for a
 * window of the owner, then for an open options, radar, journal or ability book window, and after
 * that builds the class the id calls for; a new window that reaches the end of the function is
 * linked under the parent there. The cascade position is shared state that moves on as containers
 * open while g_OffsetGumps is set. ShowMessageBox goes another way: its box becomes the modal gump
 * and is linked at top level.
 */
#include "gump/core/gump_factory.h"

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/cursor.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/dialogs/message_box.h"
#include "gump/dialogs/waiting_gump.h"
#include "platform/message_box.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/books/combat_ability_book_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/options/options_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/character/pickers/stack_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/trade/shop_gump.h"
#include "world/objects/item.h"
#include "world/speech/text_gump.h"

using gump_system_detail::g_front;

namespace {

CGump* Raise(CGump* g) {
    g->BringToFront(false);
    if (g->minimized) {
        g->Restore();
    }
    // Clamping comes last, so it works on the restored window and not on the minimized one.
    g->ClampToScreen();
    return g;
}

template <class Test>
CGump* FindTopLevel(Test test) {
    // Walks from the front, so the frontmost match wins.
    for (CGump* g = g_front; g; g = g->nextSibling) {
        if (test(g)) {
            return g;
        }
    }
    return nullptr;
}

CGump* SwitchRadarSize(CRadarGump* old) {
    // Position and size are read before the delete, as old is gone afterwards. The new radar takes
    // the old corner and is then clamped, since its other size may reach past the screen.
    int32_t x = old->x, y = old->y;
    int32_t id = old->halfWidth > kRadarLargeHalfWidth ? 5010 : 5011;
    delete old;
    auto* radar = new CRadarGump(0, 0, id);
    radar->Link(nullptr);
    radar->x = x;
    radar->y = y;
    radar->ClampToScreen();
    return radar;
}

// The plain window of an unlisted art: one frame holding the art's picture.
CGump* MakePictureGump(CItem* owner, int32_t gumpId, CGump* parent, int32_t w, int32_t h) {
    auto* g = new CGump(GetBackBufferWidth() - w, 0, parent, owner, 1, w, h);
    g->AllocateFrame(0, w, h);
    GumpFrame& frame = g->frames[0];
    // A frame without pixels is left undrawn, and the window is still returned.
    if (frame.HasPixels()) {
        DrawGump(PixelOp::CopyPixels, static_cast<uint32_t>(gumpId), 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    }
    return g;
}

CWaitingGump* LinkModalBox(CWaitingGump* box) {
    SetModalGump(box);
    box->Link(nullptr);
    return box;
}

CGump* MakeContainerGump(CItem* owner, int32_t gumpId, CGump* parent, int32_t w, int32_t h) {
    int32_t bw = GetBackBufferWidth();
    if (!g_OffsetGumps) {
        return new CContainerGump(bw - w - 10, 10, parent, owner, 1, w, h, gumpId, 0);
    }
    int32_t cx, cy;
    GetCascadePosition(cx, cy);
    // A container opens 16 pixels right of and below the stored position, and either axis falls
    // back to 16 by itself. With bw 800, w 200 and a stored x of 570, 586 + 200 = 786 passes 784,
    // so x becomes 16. The position used is stored again, so the next window steps on from it.
    cx += 16;
    cy += 16;
    if (cx + w >= bw - 16) {
        cx = 16;
    }
    if (cy + h >= GetBackBufferHeight() - 16) {
        cy = 16;
    }
    SetCascadePosition(cx, cy);
    return new CContainerGump(cx, cy, parent, owner, 1, w, h, gumpId, 0);
}

}  // namespace

CGump* OpenGump(CItem* owner, int32_t gumpId, CGump* parent, bool isContainer, bool statusBar) {
    if (owner) {
        if (CGump* found =
                FindGumpForOwner(owner, gumpId == 10, gumpId == 48, g_front, statusBar)) {
            return Raise(found);
        }
    }
    // The owner search found nothing or there was no owner, so these ids are also looked up by
    // kind. A case that finds nothing breaks out and lets the second switch create the window.
    switch (gumpId) {
        case 5000:
            if (CGump* options = GetOptionsGump()) {
                return Raise(options);
            }
            break;
        case 5010:
        case 5011:
            if (CRadarGump* radar = GetRadarGump()) {
                return SwitchRadarSize(radar);
            }
            break;
        case 7:
            if (CGump* journal = FindTopLevel([](CGump* g) { return g->IsTextGump(); })) {
                return Raise(journal);
            }
            break;
        case 48: {
            GumpListCursor cursor;
            for (CGump* g = g_front; g; g = cursor.next) {
                // The next sibling is read before the delete, because g cannot be read after it.
                cursor.next = g->nextSibling;
                if (g->IsShopGump()) {
                    delete g;
                }
            }
            break;
        }
        case 11010:
            if (CGump* book = FindTopLevel([](CGump* g) { return g->IsCombatAbilityBookGump(); })) {
                return Raise(book);
            }
            break;
    }

    int32_t w = 0, h = 0;
    if (gumpId >= 0) {
        GetGumpFrameSize(static_cast<uint32_t>(gumpId), w, h);
    }
    int32_t bw = GetBackBufferWidth();
    CGump* made = nullptr;
    switch (gumpId) {
        case 7:
            made = new CTextGump(0, 0);
            break;
        case 8:
            // Reached when the first search, made with the caller's statusBar flag, found nothing
            // or had no owner. This search passes true for that flag, and a bar it finds moves to
            // its party slot instead of a second one being made.
            if (CGump* bar = FindGumpForOwner(owner, false, false, g_front, true)) {
                static_cast<CStatusGump*>(bar)->MoveToPartySlot();
                bar->visible = 1;
                bar->ClampToScreen();
                return bar;
            }
            made = new CStatusGump(owner, !(owner && owner->IsPlayer()));
            break;
        case 10:
            made = new CPaperdollGump(bw - w, 0, parent, owner, 1, w, h);
            break;
        case 48:
            if (!owner) {
                return nullptr;
            }
            made = new CShopGump(150, 5, owner);
            break;
        case 49: {
            int32_t mx, my;
            GetMousePosition(mx, my);
            made = new CStackGump(mx - 50, my - 37, owner);
            break;
        }
        case 5000: {
            int32_t w0, h0, w1, h1;
            GetGumpSize(5000, w0, h0);
            GetGumpSize(5001, w1, h1);
            if (w0 == 0 || w1 == 0) {
                platform::ShowMessageBox("Error", "Missing ClientCfg GUMP art!",
                                         platform::MessageBoxKind::Error);
                return nullptr;
            }
            // GetOptionsGump gave null above, but the list is searched as well; an options gump
            // found there is clamped, and null is returned rather than opening another.
            bool open = false;
            for (CGump* g = g_front; g; g = g->nextSibling) {
                if (g->IsOptionsGump()) {
                    g->ClampToScreen();
                    open = true;
                }
            }
            if (open) {
                return nullptr;
            }
            made = OpenOptionsGump();
            break;
        }
        case 5010:
        case 5011:
            made = new CRadarGump(0, 0, gumpId);
            break;
        case 11010:
            return new CCombatAbilityBookGump(-1, -1);
        default:
            made = isContainer ? MakeContainerGump(owner, gumpId, parent, w, h)
                               : MakePictureGump(owner, gumpId, parent, w, h);
            break;
    }
    if (made) {
        made->Link(parent);
        if (made->IsShopGump()) {
            // The shop's bill lies above it.
            made->BringToFront(false);
        }
    }
    return made;
}

CWaitingGump* ShowMessageBox(std::string_view text, CGump* opener, int blocking, bool logoutOnOk,
                             bool innerFrame) {
    // Any nonzero blocking value counts as true.
    return LinkModalBox(
        new CWaitingGump(-1, -1, text, opener, 0, blocking != 0, logoutOnOk, innerFrame));
}

CWaitingGump* ShowMessageBox(std::u16string_view text, CGump* opener, int blocking, bool logoutOnOk,
                             bool innerFrame) {
    return LinkModalBox(
        new CWaitingGump(-1, -1, text, opener, 0, blocking != 0, logoutOnOk, innerFrame));
}
