// The gump tree: linking and raising, finding the gump under a point, pages, owners, moving and
// clamping, keyboard focus and mouse capture.
#include <gtest/gtest.h>

#include <vector>

#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "testkit/gump_harness.h"
#include "tests/gump/core/test_gumps.h"
#include "windows/world/trade/bill_gump.h"
#include "world/objects/player_mobile.h"

namespace {

// Builds small gump trees and checks how the tree functions order, find, move and release them.
// Top-level gumps and the children of each gump form doubly linked lists that run from front to
// back, and the helpers here copy such a list into a vector so that a whole order can be compared
// at once. A TestGump joins its list when it is constructed and leaves it when it is destroyed, so
// creation order decides the stacking a test starts from. Focus, capture, hover and the modal gump
// are global pointers into the same tree.
std::vector<CGump*> TopLevelOrder() {
    std::vector<CGump*> order;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        order.push_back(g);
    }
    return order;
}

// Lists direct children only, front to back; grandchildren are left out. The parent must not be
// null.
std::vector<CGump*> ChildOrder(const CGump* parent) {
    std::vector<CGump*> order;
    for (CGump* g = parent->firstChild; g; g = g->nextSibling) {
        order.push_back(g);
    }
    return order;
}

// Every link agrees with its neighbour, front to back and back to front.
void ExpectListConsistent(CGump* front, CGump* back) {
    // Starting from null demands that the front gump has no prevSibling. For an empty list it also
    // demands that back is null.
    CGump* prev = nullptr;
    for (CGump* g = front; g; g = g->nextSibling) {
        EXPECT_EQ(g->prevSibling, prev);
        prev = g;
    }
    EXPECT_EQ(prev, back);
}

class GumpTreeTest : public ::testing::Test {
protected:
    testkit::GumpHarness harness;
};

TEST_F(GumpTreeTest, LinkPutsEachGumpInFrontOfItsList) {
    auto* a = new TestGump(0, 0, 10, 10);
    auto* b = new TestGump(0, 0, 10, 10);
    auto* child1 = new TestGump(0, 0, 5, 5, 0x1234, a);
    EXPECT_EQ(a->firstChild, child1);
    // A lone child is both ends of the list. Later children go in at the front, so lastChild stays
    // the oldest one.
    EXPECT_EQ(a->lastChild, child1);
    auto* child2 = new TestGump(0, 0, 5, 5, 0x1234, a);
    EXPECT_EQ(ChildOrder(a), (std::vector<CGump*>{child2, child1}));
    EXPECT_EQ(a->lastChild, child1);
    EXPECT_EQ(TopLevelOrder(), (std::vector<CGump*>{b, a}));
    ExpectListConsistent(GetTopLevelGumps(), GetBackTopLevelGump());
    ExpectListConsistent(a->firstChild, a->lastChild);
}

TEST_F(GumpTreeTest, BringToFrontRaisesAttachedTextsAndTheShopsBill) {
    auto* window = new TestGump(0, 0, 10, 10);
    auto* bark = new TestBark(0, 0, 5, 5);
    // The attached text follows its window: raising the window puts both ahead of front and other,
    // with the text still on top.
    bark->AttachTo(window);
    auto* other = new TestGump(0, 0, 10, 10);
    auto* front = new TestGump(0, 0, 10, 10);
    // Front to back: front, other, bark, window.
    window->BringToFront(false);
    EXPECT_EQ(TopLevelOrder(), (std::vector<CGump*>{bark, window, front, other}));
    ExpectListConsistent(GetTopLevelGumps(), GetBackTopLevelGump());

    auto* shop = new CShopGump(0, 0, nullptr);
    // The shop is linked explicitly here, unlike the test gumps, which link themselves.
    shop->Link(nullptr);
    CBillGump* bill = shop->billGump;
    bill->BringToFront(false);
    shop->BringToFront(false);
    shop->BringToFront(false);  // already first: the bill still comes up
    EXPECT_EQ(TopLevelOrder().front(), bill);

    auto* creation = new CharCreationKindGump(0, 0, 10, 10);
    // The bill is raised first, so it can only stay in front if raising the creation window does
    // not put that window on top.
    bill->BringToFront(false);
    creation->BringToFront(false);
    EXPECT_EQ(TopLevelOrder().front(), bill);
}

TEST_F(GumpTreeTest, FindGumpAtSeesThroughTransparentPixelsAndHonoursTheModalGump) {
    auto* back = new TestGump(10, 10, 100, 100, 0x0001);
    auto* front = new TestGump(10, 10, 100, 100, 0x0002);
    // The hole is given in the gump's own coordinates: 5,5 in a gump at 10,10 is the screen point
    // 15,15 tested below.
    front->SetPixel(5, 5, 0);
    EXPECT_EQ(FindGumpAt(20, 20, nullptr, true), front);
    EXPECT_EQ(FindGumpAt(15, 15, nullptr, true), back);
    // The third argument names a gump to pass over, which uncovers the one behind it.
    EXPECT_EQ(FindGumpAt(20, 20, front, true), back);
    // Without the colour key a zero pixel counts as solid, so the hole catches the point.
    front->colourKey = false;
    EXPECT_EQ(FindGumpAt(15, 15, nullptr, true), front);
    front->visible = 0;
    EXPECT_EQ(FindGumpAt(20, 20, nullptr, true), back);
    EXPECT_EQ(FindGumpAt(5, 5, nullptr, true), nullptr);

    auto* modal = new TestGump(200, 200, 50, 50);
    auto* inside = new TestGump(10, 10, 10, 10, 0x0003, modal);
    // A modal gump limits the search to itself and its children: 20,20 lies on the back gump but
    // now finds nothing. The child covers 210 to 219 on both axes, so 215,215 finds it and 201,201
    // finds the modal gump itself.
    SetModalGump(modal);
    EXPECT_EQ(FindGumpAt(20, 20, nullptr, true), nullptr);
    EXPECT_EQ(FindGumpAt(215, 215, nullptr, true), inside);
    EXPECT_EQ(FindGumpAt(201, 201, nullptr, true), modal);
    SetModalGump(nullptr);
}

class ItemInfoBark : public TestBark {
public:
    using TestBark::TestBark;
    bool IsItemInfoGump() const override { return true; }
};

class Corpse : public CContainerItem {
public:
    bool IsCorpse() const override { return true; }
};

TEST_F(GumpTreeTest, OverheadTextsOverPlainItemsLetClicksThrough) {
    CItem item;
    CMobile mobile;
    Corpse corpse;
    auto* window = new TestGump(0, 0, 100, 100);
    // Made only so that the first pass of the loop has a bark to delete.
    auto* bark = new TestBark(10, 10, 20, 20);
    struct Case {
        CItem* owner;
        bool infoPopup;
        bool catches;
    };
    // A text over a plain item or over nothing lets the point through to the window. It catches
    // the point when its owner is a mobile or a corpse, or when it is an item-info popup, even
    // over a plain item.
    for (Case c :
         {Case{&item, false, false}, Case{nullptr, false, false}, Case{&mobile, false, true},
          Case{&corpse, false, true}, Case{&item, true, true}}) {
        delete bark;
        bark = c.infoPopup ? new ItemInfoBark(10, 10, 20, 20) : new TestBark(10, 10, 20, 20);
        bark->owner = c.owner;
        EXPECT_EQ(FindGumpAt(15, 15, nullptr, true), c.catches ? static_cast<CGump*>(bark) : window)
            << c.catches << c.infoPopup;
        // With the last argument false the click-through rule is off, and the bark is found in
        // every case.
        EXPECT_EQ(FindGumpAt(15, 15, nullptr, false), bark);
    }
    // The last bark may still point to an owner that is a local of this test, so it goes before
    // they do.
    delete bark;
}

TEST_F(GumpTreeTest, ChildrenShowOnTheirPageOrOnEveryPage) {
    auto* window = new TestGump(0, 0, 100, 100);
    window->page = 1;
    auto* everyPage = new TestGump(0, 0, 10, 10, 0x1234, window);
    auto* pageTwo = new TestGump(20, 0, 10, 10, 0x1234, window);
    pageTwo->page = 2;
    EXPECT_EQ(FindGumpAt(5, 5, nullptr, true), everyPage);
    // The point lies on pageTwo, but the window shows page 1, so the hidden child is skipped and
    // the window itself is found.
    EXPECT_EQ(FindGumpAt(25, 5, nullptr, true), window);
    window->page = 2;
    EXPECT_EQ(FindGumpAt(25, 5, nullptr, true), pageTwo);
    // The deepest child under the point, in its own coordinates.
    auto* grandChild = new TestGump(2, 2, 3, 3, 0x1234, pageTwo);
    // Offsets add up along the parents: 20 + 2 = 22 across and 0 + 2 = 2 down, so the 3 by 3
    // grandchild covers 22 to 24 and 2 to 4.
    EXPECT_EQ(FindGumpAt(23, 3, nullptr, true), grandChild);
}

TEST_F(GumpTreeTest, FindGumpForOwnerMatchesTheKindAskedFor) {
    CMobile mobile;
    mobile.serial = 77;
    CContainerItem box;
    auto* paperdoll = new PaperdollKindGump(0, 0, 10, 10);
    paperdoll->owner = &mobile;
    auto* status = new StatusKindGump(0, 0, 10, 10);
    status->owner = &mobile;
    auto* other = new TestGump(0, 0, 10, 10);
    other->owner = &mobile;
    auto* holder = new TestGump(0, 0, 10, 10);
    // The container window is a child of holder, so finding it from the top-level list proves that
    // the search goes down into children.
    auto* container = new ContainerKindGump(0, 0, 10, 10, 0x1234, holder);
    container->owner = &box;
    CGump* list = GetTopLevelGumps();
    EXPECT_EQ(FindGumpForOwner(&mobile, true, false, list, false), paperdoll);
    EXPECT_EQ(FindGumpForOwner(&mobile, false, false, list, true), status);
    EXPECT_EQ(FindGumpForOwner(&mobile, false, false, list, false), other);
    EXPECT_EQ(FindGumpForOwner(&box, false, false, list, false), container);
    EXPECT_EQ(FindGumpForOwner(&box, true, false, list, false), nullptr);
    EXPECT_EQ(FindGumpForOwner(nullptr, false, false, list, false), nullptr);
    // A status bar whose mobile left the view keeps only the serial.
    status->owner = nullptr;
    // The serial matches the mobile's 77, which is enough for the status-bar search when the owner
    // pointer is null.
    status->ownerSerial = 77;
    EXPECT_EQ(FindGumpForOwner(&mobile, false, false, list, true), status);
    // Only a status bar search finds such a bar: a paperdoll request still gets the paperdoll.
    EXPECT_EQ(FindGumpForOwner(&mobile, true, false, list, false), paperdoll);
    status->owner = &mobile;

    CItem inBox;
    inBox.container = &box;
    CItem worn;
    worn.container = &mobile;
    // The item leads to its container, and the container to its window. For a worn item the
    // container is the mobile, and of the three windows that mobile owns the paperdoll is chosen.
    EXPECT_EQ(FindGumpHoldingItem(&inBox), container);
    EXPECT_EQ(FindGumpHoldingItem(&worn), paperdoll);
    // The windows go before mobile and box, the locals they point to. Deleting holder takes its
    // child, the container window, with it.
    delete paperdoll;
    delete status;
    delete other;
    delete holder;
}

TEST_F(GumpTreeTest, MoveByKeepsPartOfTheGumpOnTheBackBuffer) {
    struct Case {
        int32_t width, height, x, y, dx, dy;
        bool keep;
        int32_t wantX, wantY;
    };
    // Up to 50 pixels stay on each axis. For a height of 100 the limits are 50 - 100 = -50 at the
    // top and 480 - 50 = 430 at the bottom; with keep false nothing is limited.
    const Case cases[] = {
        {30, 30, 0, 0, -100, 0, true, 0, 0},           // min(50, 30) = 30 stays: x = 0
        {200, 100, 0, 0, -300, 0, true, -150, 0},      // 50 pixels stay
        {200, 100, 500, 100, 500, 0, true, 590, 100},  // 640 - 50
        {200, 100, 0, 0, 0, -500, true, 0, -50},       {200, 100, 0, 0, 0, 900, true, 0, 430},
        {200, 100, 0, 0, -300, 900, false, -300, 900}, {200, 100, 10, 10, 5, 6, true, 15, 16},
    };
    for (const Case& c : cases) {
        TestGump g(c.x, c.y, c.width, c.height);
        g.MoveBy(c.dx, c.dy, c.keep);
        EXPECT_EQ(g.x, c.wantX) << c.width << " " << c.dx;
        EXPECT_EQ(g.y, c.wantY) << c.height << " " << c.dy;
    }
    // A minimized window keeps its minimized size on screen, and its texts move with it.
    TestGump window(0, 0, 200, 100);
    window.minimized = 1;
    window.minimizedWidth = 20;
    window.minimizedHeight = 20;
    TestBark bark(5, 5, 10, 10);
    bark.AttachTo(&window);
    // min(50, 20) = 20 pixels must stay, so x stops at 0; the full width of 200 would have allowed
    // -150.
    window.MoveTo(-300, 0, true);
    EXPECT_EQ(window.x, 0);
    window.MoveTo(-10, 7, false);
    // The text shifts by the distance the window really moved: 0 in the first move and -10,7 in
    // the second, so 5,5 becomes -5,12.
    EXPECT_EQ(bark.x, -5);
    EXPECT_EQ(bark.y, 12);
}

TEST_F(GumpTreeTest, ClampToScreenUsesTheSizeOfTheKind) {
    harness.AddSolidGumpArt(100, 60, 40, 0x1111);
    harness.OpenData();
    struct Case {
        int32_t x, y, wantX, wantY;
    };
    // The limits come from the 60 by 40 art, not from the gump's own 10 by 10: 640 - 60 = 580 and
    // 480 - 40 = 440. At the top, y stops at 20 and not at 0.
    for (Case c : {Case{-5, -5, 0, 20}, Case{600, 470, 580, 440}, Case{10, 10, 10, 10}}) {
        TestGump g(c.x, c.y, 10, 10);
        g.artId = 100;
        g.ClampToScreen();
        EXPECT_EQ(g.x, c.wantX);
        EXPECT_EQ(g.y, c.wantY);
    }
    OptionsKindGump options(300, 300, 10, 10);
    options.ClampToScreen();
    // The options kind is held to 140,80, which leaves 500 by 400 pixels to the screen's right and
    // bottom edges.
    EXPECT_EQ(options.x, 140);
    EXPECT_EQ(options.y, 80);
    TestGump child(90, 90, 20, 20);
    TestGump parent(0, 0, 100, 50);
    child.parent = &parent;
    child.ClampInsideParent();
    // The child's far edges meet the parent's: 100 - 20 = 80 and 50 - 20 = 30.
    EXPECT_EQ(child.x, 80);
    EXPECT_EQ(child.y, 30);
    // The parent is declared later and so destroyed first; the pointer set by hand must not
    // outlast it.
    child.parent = nullptr;
}

TEST_F(GumpTreeTest, FocusMovesWithNoticeAndDeletedChildrenGetNone) {
    auto* a = new TestGump(0, 0, 10, 10);
    auto* b = new TestGump(0, 0, 10, 10);
    SetKeyboardFocus(a);
    SetKeyboardFocus(a);
    // Giving the focus to the gump that already has it sends no notice.
    EXPECT_EQ(a->focusLost, 0);
    SetKeyboardFocus(b);
    EXPECT_EQ(a->focusLost, 1);
    EXPECT_EQ(GetKeyboardFocus(), b);
    KillKeyboardFocus();
    EXPECT_EQ(b->focusLost, 1);
    EXPECT_EQ(GetKeyboardFocus(), nullptr);

    // Raising another window ends the focus unless it is kept.
    SetKeyboardFocus(b);
    a->BringToFront(true);
    EXPECT_EQ(GetKeyboardFocus(), b);
    a->BringToFront(false);
    EXPECT_EQ(GetKeyboardFocus(), nullptr);

    auto* field = new TestGump(0, 0, 5, 5, 0x1234, a);
    // -1 stays if the callback never runs, so the 0 expected below proves both that field was
    // destroyed and that it got no notice.
    int lostWhenDeleted = -1;
    field->onDestroy = [&](TestGump* g) { lostWhenDeleted = g->focusLost; };
    SetKeyboardFocus(field);
    delete a;
    EXPECT_EQ(lostWhenDeleted, 0);
    EXPECT_EQ(GetKeyboardFocus(), nullptr);
}

TEST_F(GumpTreeTest, CaptureRefusesDeadGumpsAndIsDroppedByTheDestructor) {
    auto* a = new TestGump(0, 0, 10, 10);
    // One gump takes the capture, hover and modal roles together, so a single delete has to clear
    // all three pointers.
    SetCapturedGump(a);
    EXPECT_EQ(GetCapturedGump(), a);
    SetHoveredGump(a);
    SetModalGump(a);
    // Keeps the bare address after the delete. Setting it as the capture must leave the capture
    // empty, since no living gump stands behind it.
    CGump* dead = a;
    delete a;
    EXPECT_EQ(GetCapturedGump(), nullptr);
    EXPECT_EQ(GetHoveredGump(), nullptr);
    EXPECT_EQ(GetModalGump(), nullptr);
    SetCapturedGump(dead);
    EXPECT_EQ(GetCapturedGump(), nullptr);
}

}  // namespace
