// Overhead texts over world objects and on the system line: journaling with the speaker
// prefix, trimming an object's texts, stacking, lifetimes, texts over container windows, the
// texts of deleted objects and their return.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "gfx/draw/back_buffer.h"
#include "gump/core/cursor.h"
#include "net/handlers/speech_packets.h"
#include "platform/input_state.h"
#include "speech_fixture.h"
#include "testkit/scoped_value.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/speech/system_message.h"
#include "world/view/local_target.h"

namespace speech_test {
namespace {

// A container's window, as the container window class answers the type test.
struct ContainerWindow : CGump {
    explicit ContainerWindow(CContainerItem* container) {
        owner = container;
        x = 100;
        y = 50;
        width = 200;
        height = 150;
        // The last window made for a container holds this back pointer. A test that opens two
        // windows over one bag therefore hands each text the window it belongs to.
        container->containerGump = this;
        Link(nullptr);
    }
    bool IsContainerGump() const override { return true; }
};

using OverheadTextTest = SpeechDisplayTest;

// An overhead text as the window list holds it, front to back.
struct TextPlace {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
    // Compares text and position, so two lists are equal only if order, wording and places all
    // agree.
    bool operator==(const TextPlace&) const = default;
};

std::vector<TextPlace> TextsInWindowOrder() {
    std::vector<TextPlace> texts;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        // Windows of other kinds share the list; the type test is what makes the cast below valid.
        if (g->IsBarkGump()) {
            const auto* text = static_cast<const CBarkGump*>(g);
            texts.push_back({text->GetText(), text->x, text->y});
        }
    }
    return texts;
}

// How a closing window found its texts before they were indexed by window: a walk of every
// window, front to back.
void DeleteTextsOverByWalk(const CGump* window) {
    GumpListCursor cursor;
    for (CGump* g = GetTopLevelGumps(); g; g = cursor.next) {
        // Taken before the delete, since g and its nextSibling are gone after it.
        cursor.next = g->nextSibling;
        if (g != window && g->IsBarkGump() &&
            static_cast<const CBarkGump*>(g)->GetAttachedGump() == window) {
            delete g;
        }
    }
}

TEST_F(OverheadTextTest, SpeechIsJournaledWithItsPrefixButShownBare) {
    CMobile* bob = Mobile(0x10);
    Journal::SetPrefix(Journal::kPrefixSpeaker, "Bob");
    ASSERT_NE(bob->ShowOverheadText("hello", 33, 3, nullptr, false), nullptr);
    Journal::SetPrefix(Journal::kPrefixYouSee);
    bob->ShowOverheadText("a mobile", 0, 3, nullptr, false);
    // Font 8 is shown over the mobile but not journaled, so the journal below has two lines while
    // the mobile has three texts, newest first.
    bob->ShowOverheadText("font eight", 0, 8, nullptr, false);

    EXPECT_EQ(JournalTexts(), (std::vector<std::string>{"Bob: hello", "You see: a mobile"}));
    EXPECT_EQ(Journal::GetOldest()->hue, 33);
    EXPECT_EQ(Texts(bob->overheadText),
              (std::vector<std::string>{"font eight", "a mobile", "hello"}));
    EXPECT_EQ(Journal::GetPrefixMode(), Journal::kPrefixNone);
    EXPECT_EQ(Journal::GetSpeakerName(), "");
}

TEST_F(OverheadTextTest, TrimmingDeletesTheOldestUnkeptTextAndSparesKeptOnes) {
    struct Case {
        const char* name;
        std::vector<bool> keeps;  // oldest first
        std::vector<std::string> left;
    };
    // A fourth text brings an object back to three by deleting its oldest unkept one: text 0 in
    // the first case, text 1 in the second, where 0 is kept. In the last case only the text just
    // added is unkept; it is spared too, so four remain.
    const Case cases[] = {
        {"four plain", {false, false, false, false}, {"3", "2", "1"}},
        {"oldest kept", {true, false, false, false}, {"3", "2", "0"}},
        {"all kept", {true, true, true, false}, {"3", "2", "1", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMobile* m = Mobile(0x20);
        for (size_t i = 0; i < c.keeps.size(); ++i) {
            m->ShowOverheadText(std::to_string(i), 0, 3, nullptr, c.keeps[i]);
        }
        EXPECT_EQ(Texts(m->overheadText), c.left);
        // The next case makes its mobile under the same number and has to start without texts.
        Destroy(m);
    }
}

TEST_F(OverheadTextTest, AsciiSpeechClearsEveryUnkeptText) {
    CMobile* m = Mobile(0x21);
    m->ShowOverheadText("kept", 0, 3, nullptr, true);
    m->ShowOverheadText("plain", 0, 3, nullptr, false);
    // With ShowOverheadText all three texts would fit the limit and stay; the ASCII call removes
    // "plain" at once and spares only the kept one.
    m->ShowOverheadAsciiText("new", 0, 3, nullptr);
    EXPECT_EQ(Texts(m->overheadText), (std::vector<std::string>{"new", "kept"}));
}

TEST_F(OverheadTextTest, NewerTextsPushOlderOnesUpAndCoverThem) {
    CMobile* m = Mobile(0x22, 200, 200);
    CBarkGump* first = m->ShowOverheadText("first", 0, 3, nullptr, false);
    CBarkGump* second = m->ShowOverheadText("second", 0, 3, nullptr, false);
    // The newest text ends 4 pixels below the mobile's y of 200, and the older one is moved up
    // until it ends where the newer begins, so the two touch without overlapping.
    EXPECT_EQ(second->y + second->height, 200 + 4);
    EXPECT_EQ(first->y + first->height, second->y);
    EXPECT_FALSE(OverlapsGumps(first));

    // Stacking works within one object's texts only. A second mobile on the same spot puts its
    // text in the same place, over the first mobile's newest one.
    CMobile* other = Mobile(0x23, 200, 200);
    other->ShowOverheadText("over", 0, 3, nullptr, false);
    EXPECT_TRUE(OverlapsGumps(second));
}

TEST_F(OverheadTextTest, CoveredTextsBlendHalfAndHalfAndLeaveEmptyPixelsAlone) {
    // Two rows of two pixels, the source rows three apart: the empty source pixel keeps its
    // destination.
    const uint16_t src[] = {0x001F, 0, 0xFFFF, 0xFFFF, 0x7C00, 0x03E0};
    uint16_t dst[] = {0xF800, 0x1234, 0xF800, 0x1234};
    {
        testkit::ScopedValue mode(g_Use565, uint8_t{1});
        // The second source row starts at src[4]; the two 0xFFFF pixels before it are the gap
        // between rows and must not reach the destination.
        BlendRowsHalf(2, 2, dst, src, 2, 4);
    }
    EXPECT_EQ(dst[0], 0x780F);  // (0x7C00 & 0x7BEF) + (0x000F & 0x7BEF), bit 0 set
    EXPECT_EQ(dst[1], 0x1234);
    // Both pixels are halved, then masked with 0x7BEF to clear the bits that slid in from the
    // neighbouring colour: 0xF800 gives 0x7800, 0x7C00 gives 0x3A00, the sum is 0xB200, and bit 0
    // is set.
    EXPECT_EQ(dst[2], 0xB201);
    EXPECT_EQ(dst[3], 0x0AEB);

    uint16_t plain[] = {0x1234, 0x4321};
    const uint16_t none[] = {0, 0};
    // One row of nothing but empty source pixels: the destination stays as it was, without even
    // bit 0 being set.
    BlendRowsHalf(1, 2, plain, none, 2, 2);
    EXPECT_EQ(plain[0], 0x1234);
    EXPECT_EQ(plain[1], 0x4321);
}

TEST_F(OverheadTextTest, AChainTallerThanTheViewLosesItsOldestTexts) {
    for (int i = 0; i < 200; ++i) {
        ShowSystemMessage(0, 3, "line " + std::to_string(i));
    }
    int32_t sum = 0;
    const CBarkGump* oldest = nullptr;
    // The chain runs from the newest text to the oldest, so the last one visited is the oldest
    // survivor.
    for (const CBarkGump* t = GetSystemBarkHead(); t; t = t->chainNext) {
        sum += t->height;
        oldest = t;
        EXPECT_GE(t->y, 0);
    }
    EXPECT_LE(sum, GetScreenHeight() - 1);
    EXPECT_EQ(GetSystemBarkHead()->GetText(), "line 199");
    EXPECT_NE(oldest->GetText(), "line 0");
    // The journal fills up to its own limit, however many of the 200 texts the screen had room
    // for.
    EXPECT_EQ(Journal::GetCount(), Journal::kMaxEntries);
}

TEST_F(OverheadTextTest, SystemTextsSitAtTheBottomAndWideOnesThreePixelsHigher) {
    ShowSystemMessage(0, 3, "ascii");
    const CBarkGump* ascii = GetSystemBarkHead();
    // Kept as a number before the wide message arrives, because a newer system text may push this
    // one up.
    const int32_t asciiBottom = ascii->y + ascii->height;
    EXPECT_EQ(ascii->x, 0);
    EXPECT_EQ(asciiBottom, std::min(GetScreenHeight(), GetBackBufferHeight()) - 45);
    ShowWideMessage(0, 1, u"wide", "enu");
    const CBarkGump* wide = GetSystemBarkHead();
    EXPECT_FALSE(wide->IsAsciiText());
    EXPECT_EQ(wide->y + wide->height, asciiBottom - 3);
    EXPECT_EQ(std::string(wide->GetLanguage()), "enu");
}

TEST_F(OverheadTextTest, LifetimesFollowTheLineCountAndExpireInTheGumpUpdate) {
    testkit::ScopedValue scale(g_ScaleBarkTimes, uint8_t{0});
    ShowSystemMessage(0, 3, "four seconds");
    // A text closes only once more than 4000 has passed: at exactly 4000 it is still there, one
    // tick later it is gone.
    harness.Tick(4000);
    EXPECT_EQ(CountBarks(), 1);
    harness.Tick(1);
    EXPECT_EQ(CountBarks(), 0);

    // One line of the short fixture font is less than 15 pixels tall: it still counts as one
    // line and stays the line's time, it does not close at the next update.
    g_ScaleBarkTimes = 1;
    ShowSystemMessage(0, 3, "short");
    EXPECT_LT(GetSystemBarkHead()->height, 15);
    EXPECT_EQ(GetSystemBarkHead()->lifetime, 4000u);
    harness.Tick(1);
    EXPECT_EQ(CountBarks(), 1);
    // Six words each too wide to share a line: six short lines, two whole 15-pixel lines.
    std::string tall = std::string(40, 'w');
    for (int i = 0; i < 5; ++i) {
        tall += " " + std::string(40, 'w');
    }
    ShowSystemMessage(0, 3, tall);
    ASSERT_GE(GetSystemBarkHead()->height, 30);
    // Integer division counts whole 15-pixel lines, so a height of 40 would count as 2 and last
    // 8000. The ASSERT above makes sure that there are at least two, otherwise the test would only
    // repeat the one-line case.
    EXPECT_EQ(GetSystemBarkHead()->lifetime, 4000u * (GetSystemBarkHead()->height / 15));
}

TEST_F(OverheadTextTest, EchoedAsciiSpeechInAShortFontStaysOverTheSpeaker) {
    // The shard's echo of the player's line: 0x1C, normal speech in hue 0x34, font 3.
    CMobile* speaker = Mobile(0x22);
    // The two bytes after the id are the length, filled in once the text is appended. The
    // speaker's number 0x22 follows in four bytes and has to match the mobile above, or the text
    // would not be found over it.
    std::vector<uint8_t> packet = {0x1C, 0, 0, 0, 0, 0, 0x22, 0x01, 0x90, 0, 0x00, 0x34, 0x00, 3};
    const std::string name = "Hero", text = "hello there";
    packet.insert(packet.end(), name.begin(), name.end());
    // Pads the name with zeros to its fixed 30 bytes, as the text starts right behind that field.
    packet.resize(packet.size() + 30 - name.size());
    packet.insert(packet.end(), text.begin(), text.end());
    packet.push_back(0);
    // High byte first: 14 bytes of header, 30 of name, 11 of text and the closing zero make 56,
    // sent as 0x00 0x38.
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandleAsciiSpeechPacket(packet);
    ASSERT_EQ(Texts(speaker->overheadText), std::vector<std::string>{text});
    EXPECT_EQ(GetSystemBarkHead(), nullptr);
    harness.Tick(32);
    EXPECT_EQ(Texts(speaker->overheadText), std::vector<std::string>{text})
        << "the text closed at the first gump update";
    // 32 + 4000 is past the one-line lifetime, so the text now closes by age.
    harness.Tick(4000);
    EXPECT_EQ(speaker->overheadText, nullptr);
}

TEST_F(OverheadTextTest, ALabelOverAnItemInAContainerHangsOverItsWindow) {
    auto* bag = new CContainerItem(0x40000100, 200, 0);
    CItem* apple = Item(0x40000101);
    // The place in the container is packed into one number, x in the low 16 bits and y above them:
    // here 30 and 40.
    apple->PutIntoContainer(bag, 30 | (40 << 16), 0);
    // Without a window to hang over, an item inside a container gets no text at all, and the
    // caller receives null.
    EXPECT_EQ(apple->ShowOverheadText("closed", 0, 3, nullptr, false), nullptr);
    EXPECT_EQ(CountBarks(), 0);

    auto* window = new ContainerWindow(bag);
    CBarkGump* label = apple->ShowOverheadText("apple", 0, 3, window, false);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->UsesScreenOffset());
    // The text ends at the window's y plus the item's y inside it.
    EXPECT_EQ(label->y + label->height, 50 + 40);
    delete window;  // its texts go with it
    // The item outlives the window, so closing must also clear the item's own pointer to the text.
    EXPECT_EQ(apple->overheadText, nullptr);
    Destroy(apple);
    delete bag;
}

TEST_F(OverheadTextTest, AClosingWindowTakesTheTextsOverItAsAWalkOfEveryWindowDid) {
    struct Case {
        int32_t over;  // texts over the window, alternately over the apple and the pear
        bool raised;   // the window raised (its texts with it) after the texts came
    };
    for (const Case c :
         {Case{0, false}, Case{1, false}, Case{1, true}, Case{4, false}, Case{4, true}}) {
        std::vector<TextPlace> left[2];
        // Each case builds the same scene twice. Run 0 leaves the texts to the window's
        // destructor, run 1 removes them by the walk first, and the remaining windows are then
        // compared.
        for (int32_t byWalk = 0; byWalk < 2; ++byWalk) {
            auto* bag = new CContainerItem(0x40000100, 200, 0);
            CItem* apple = Item(0x40000101);
            apple->PutIntoContainer(bag, 30 | (40 << 16), 0);
            CItem* pear = Item(0x40000102);
            pear->PutIntoContainer(bag, 90 | (60 << 16), 0);
            CMobile* person = Mobile(0x30);
            auto* other = new ContainerWindow(bag);
            auto* window = new ContainerWindow(bag);
            person->ShowOverheadText("over the person", 0, 3, nullptr, false);
            // Kept, like the other texts over the fruit, so that trimming cannot remove any and
            // only the closing window decides what goes.
            apple->ShowOverheadText("apple over the other", 0, 3, other, true);
            for (int32_t i = 0; i < c.over; ++i) {
                CItem* fruit = i % 2 ? pear : apple;
                fruit->ShowOverheadText("text " + std::to_string(i), 0, 3, window, true);
            }
            pear->ShowOverheadText("pear over the other", 0, 3, other, true);
            if (c.raised) {
                window->BringToFront(false);
            }
            if (byWalk) {
                DeleteTextsOverByWalk(window);
            }
            delete window;
            // Recorded while the other window is still open, since closing that one takes its two
            // texts as well.
            left[byWalk] = TextsInWindowOrder();
            delete other;
            Destroy(apple);
            Destroy(pear);
            Destroy(person);
            delete bag;
        }
        EXPECT_EQ(left[0], left[1]) << c.over << " " << c.raised;
        // Equal lists alone would also pass if both runs lost everything. The person's text and
        // the two over the other window have to survive.
        EXPECT_EQ(left[0].size(), 3u) << c.over << " " << c.raised;
    }
}

TEST_F(OverheadTextTest, DestroyingAnObjectDeletesItsTexts) {
    CMobile* m = Mobile(0x30);
    m->ShowOverheadText("one", 0, 3, nullptr, false);
    ShowWideTextOverObject(m, u"two", 0, 1, "enu", nullptr);
    ASSERT_EQ(CountBarks(), 2);
    Destroy(m);
    EXPECT_EQ(CountBarks(), 0);
    // An update and a drawn frame after the deletion would touch any pointer to the texts that was
    // left behind.
    harness.Tick();
    harness.Frame();
}

TEST_F(OverheadTextTest, AnItemSentAgainSoonGetsItsTextsBackWithoutNewJournalLines) {
    CItem* item = Item(0x40000200);
    item->ShowOverheadText("ascii", 5, 3, nullptr, false);
    ShowWideTextOverObject(item, u"wide", 6, 1, "deu", nullptr);
    // overheadText is the newest text, so this is the start of "wide", compared again after the
    // return.
    const uint32_t created = item->overheadText->startTick;
    // Has to come before Destroy, which deletes the object's texts.
    StashOverheadTexts(item);
    Destroy(item);
    ASSERT_EQ(GetPendingOverheadTextCount(), 2u);

    harness.clock.Advance(1000);
    ExpirePendingOverheadTexts();
    CItem* again = Item(0x40000200);
    ApplyPendingOverheadTexts(again);
    EXPECT_EQ(Texts(again->overheadText), (std::vector<std::string>{"wide", "ascii"}));
    // The old start tick comes back with the text, so its time goes on from where it was instead
    // of beginning anew.
    EXPECT_EQ(again->overheadText->startTick, created);
    EXPECT_EQ(std::string(again->overheadText->GetLanguage()), "deu");
    EXPECT_EQ(Journal::GetCount(), 2u);
    EXPECT_EQ(GetPendingOverheadTextCount(), 0u);
}

TEST_F(OverheadTextTest, KeptTextsOfDeletedObjectsAreDroppedAfterFourSeconds) {
    CItem* item = Item(0x40000300);
    item->ShowOverheadText("gone", 0, 3, nullptr, false);
    StashOverheadTexts(item);
    Destroy(item);
    // The clock stands still here: the age is counted in calls, one meant for each second. Four
    // calls leave the text in place and the fifth drops it.
    for (int second = 1; second <= 4; ++second) {
        ExpirePendingOverheadTexts();
    }
    EXPECT_EQ(GetPendingOverheadTextCount(), 1u);
    ExpirePendingOverheadTexts();
    EXPECT_EQ(GetPendingOverheadTextCount(), 0u);
}

TEST_F(OverheadTextTest, ARightClickClosesAText) {
    CMobile* m = Mobile(0x31);
    CBarkGump* text = m->ShowOverheadText("bye", 0, 3, nullptr, false);
    text->OnRButtonUp(0, 0);
    // The click has closed the text, so the test asks the mobile and does not touch the text
    // pointer again.
    EXPECT_EQ(m->overheadText, nullptr);
}

CDrawObject* g_picked = nullptr;
void Pick(CDrawObject* picked) {
    g_picked = picked;
    // The handler takes itself out and ends the targeting, so one pick answers one request; the
    // test using it relies on this for its last check.
    SetLocalTargetHandler(0, nullptr);
    EndTargeting();
}

// A screen point on one of the text's drawn pixels.
void PointOnText(const CBarkGump* text, int32_t& sx, int32_t& sy) {
    const GumpFrame& frame = text->frames[0];
    // Scans row by row for the first pixel that is not zero, since a corner of the text may well
    // be empty. If there is none, FAIL leaves only this helper, and the caller goes on with its
    // own sx and sy.
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            if (frame.PixelAt(x, y) != 0) {
                sx = text->x + x;
                sy = text->y + y;
                return;
            }
        }
    }
    FAIL() << "the text draws nothing";
}

TEST_F(OverheadTextTest, ADoubleClickOnATextUsesItsOwnerAsTheWorldViewDoes) {
    using Bytes = std::vector<uint8_t>;
    std::vector<Bytes> sent;
    // Copies the bytes, as a span does not own them. The lambda refers to the local list, so the
    // sender must be reset before the test ends.
    SetWorldPacketSender(
        [&sent](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    CPlayerMobile* player = harness.MakePlayer();
    Place(player, 100, 100);
    CMobile* mobile = Mobile(0x41);
    CItem* rock = Item(0x40000042);
    struct Case {
        const char* name;
        CItem* owner;
        uint8_t warMode;
        std::vector<Bytes> sent;
    };
    // The first byte is the request, 0x06 to use and 0x05 to attack, followed by the owner's
    // number with the high byte first. For the player's own text the top bit of that number is
    // set, which makes 0x00000001 into 0x80000001.
    const Case cases[] = {
        {"a mobile in peace is used", mobile, 0, {{0x06, 0, 0, 0, 0x41}}},
        {"a mobile in war is attacked", mobile, 1, {{0x05, 0, 0, 0, 0x41}}},
        {"the player opens his own paperdoll", player, 0, {{0x06, 0x80, 0, 0, 0x01}}},
        {"texts over items take no clicks", rock, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->warMode = c.warMode;
        CBarkGump* text = c.owner->ShowOverheadText("use me", 0, 3, nullptr, false);
        int32_t sx = 0, sy = 0;
        PointOnText(text, sx, sy);
        // Two clicks in a row on the same point make the double-click.
        harness.Click(sx, sy);
        harness.Click(sx, sy);
        EXPECT_EQ(sent, c.sent);
        sent.clear();
        // Removed so that the next case has only its own text under the pointer.
        delete text;
    }
    player->warMode = 0;
    SetWorldPacketSender(nullptr);
}

TEST_F(OverheadTextTest, ASingleClickOnAMobilesTextAnswersAWaitingTarget) {
    CMobile* m = Mobile(0x40);
    CBarkGump* text = m->ShowOverheadText("target me", 0, 3, nullptr, false);
    BeginTargeting();
    SetLocalTargetHandler(1, Pick);
    g_picked = nullptr;
    // One click may still turn out to be the first half of a double-click. It is therefore only
    // remembered here, and a later OnHover acts on it once the double-click time has run out.
    text->OnLButtonDown(1, 1);
    text->OnLButtonUp(1, 1);
    text->OnHover();  // still inside the double-click time
    EXPECT_EQ(g_picked, nullptr);
    harness.clock.Advance(platform::GetDoubleClickTime() + 1);
    text->OnHover();
    // The target is the mobile that owns the text, not the text itself.
    EXPECT_EQ(g_picked, m);
    EXPECT_FALSE(IsTargeting());
}

}  // namespace
}  // namespace speech_test
