// The race change: what the request opens for each race and gender byte (0x80 or more only
// closes, unknown races are human), a new request replacing the open gump, a truncated request
// dropped, the reply and the cancel byte for byte, and the facial hair a woman or an elf keeps.
#include <gtest/gtest.h>

#include "frontend/creation/race_change_gump.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "testkit/byte_writer.h"
#include "tests/frontend/creation/creation_fixture.h"
#include "windows/character/pickers/hue_control.h"

namespace {

using testkit::ByteWriter;

class RaceChangeTest : public creationtest::CreationTest {
protected:
    // A 0xBF 0x2A request with the bytes after the sub-command, through the packet's handler.
    static void Request(std::vector<uint8_t> fields) {
        // The length field counts the id byte, its own two bytes and the two of the sub-command, 5
        // in all, plus the fields. A gender and a race byte make 7.
        std::vector<uint8_t> packet = ByteWriter()
                                          .U8(0xBF)
                                          .U16BE(static_cast<uint16_t>(5 + fields.size()))
                                          .U16BE(0x2A)
                                          .Bytes(fields)
                                          .Take();
        HandleGeneralInfoPacket(packet);
    }
    // Builds the bytes expected on the wire. Values are 16 bits, high byte first, so five of them
    // give a length of 5 + 10 = 15.
    static std::vector<uint8_t> Reply(std::vector<uint16_t> values) {
        ByteWriter w;
        w.U8(0xBF).U16BE(static_cast<uint16_t>(5 + 2 * values.size())).U16BE(0x2A);
        for (uint16_t v : values)
            w.U16BE(v);
        return w.Take();
    }
};

TEST_F(RaceChangeTest, TheRaceByteChoosesTheLookAndHighBytesOnlyClose) {
    // The race byte on the wire is one more than the gump's own race: 1 becomes 0 and 2 becomes 1.
    // Race bytes 0, 3 and 0x7F fall back to 0, and so does gender 7, while 0x80 is the first value
    // that closes without opening.
    struct Case {
        uint8_t gender, race;
        bool opens;
        int32_t wantGender, wantRace;
        const char* hair;
    } cases[] = {{0, 0, true, 0, 0, "Short"},        {1, 1, true, 1, 0, "Short"},
                 {0, 2, true, 0, 1, "Long Feather"}, {1, 2, true, 1, 1, "Long Feather"},
                 {0, 3, true, 0, 0, "Short"},        {0, 0x7F, true, 0, 0, "Short"},
                 {7, 1, true, 0, 0, "Short"},        {0, 0x80, false, 0, 0, ""},
                 {1, 0xFF, false, 0, 0, ""}};
    for (const Case& c : cases) {
        // A gump is opened before each request, so the closing cases have something to close and
        // the others have something to replace.
        OpenRaceChangeGump(0, 1);
        CRaceChangeGump* before = GetRaceChangeGump();
        ASSERT_NE(before, nullptr);
        Request({c.gender, c.race});
        CRaceChangeGump* g = GetRaceChangeGump();
        EXPECT_EQ(g != nullptr, c.opens) << int(c.gender) << "/" << int(c.race);
        // A closing case ends here, as there is no gump left to look into.
        if (g == nullptr)
            continue;
        EXPECT_EQ(GetTopLevelGumps(), g);
        EXPECT_EQ(g->gender, c.wantGender) << int(c.gender) << "/" << int(c.race);
        EXPECT_EQ(g->race, c.wantRace) << int(c.gender) << "/" << int(c.race);
        EXPECT_EQ(g->hairField->Text(), c.hair) << int(c.gender) << "/" << int(c.race);
        // The test uses the wanted values and not the raw bytes: request 7, 1 counts as a human
        // man and shows the facial controls.
        const bool humanMan = c.wantGender == 0 && c.wantRace == 0;
        EXPECT_EQ(g->facialField->visible != 0, humanMan);
        EXPECT_EQ(g->facialButton->visible != 0, humanMan);
        int32_t count = 0;
        // The top-level gumps form a linked list through nextSibling. Walking it finds a second
        // race gump that GetRaceChangeGump alone would not reveal.
        for (CGump* t = GetTopLevelGumps(); t; t = t->nextSibling)
            count += t->IsRaceChangeGump() ? 1 : 0;
        EXPECT_EQ(count, 1) << "a new request replaces the open gump";
    }
}

TEST_F(RaceChangeTest, ARequestWithoutItsBytesIsDropped) {
    OpenRaceChangeGump(0, 2);
    CRaceChangeGump* open = GetRaceChangeGump();
    // This request has a gender but no race. The same pointer and the unchanged race 1 show that
    // it was dropped before it could close or rebuild the gump.
    Request({1});
    EXPECT_EQ(GetRaceChangeGump(), open);
    EXPECT_EQ(open->race, 1);
}

TEST_F(RaceChangeTest, AcceptRepliesWithTheChosenLookAndGoes) {
    // The recorder has to exist before the gump acts, so that the reply is caught.
    controltest::SentPackets sent;
    OpenRaceChangeGump(0, 1);
    CRaceChangeGump* g = GetRaceChangeGump();
    // The gump measures 594 by 400 and is centred on the 640 by 480 screen, at 23, 40.
    EXPECT_EQ(g->x, (640 - 594) / 2);
    EXPECT_EQ(g->y, (480 - 400) / 2);
    // Skin from its picker: the button shows the grid, a press picks a cell.
    g->OnChildChanged(g->skinButton);
    CHueControl* skin = g->Picker(RacePicker::HumanSkin);
    ASSERT_TRUE(skin->visible);
    int32_t sx = 0, sy = 0;
    skin->GetScreenPosition(sx, sy);
    // Two cell widths and one pixel land in the third cell of the top row. Its hue is 1001 + 16,
    // so a step of one column is worth 8 hues.
    harness.Click(sx + skin->offsetX + 2 * skin->cellWidth + 1, sy + skin->offsetY + 1);
    EXPECT_EQ(g->skinHue, 1001 + 16);
    // The facial choice is set directly and skips its picker, as the reply is what matters here.
    g->facialRow = 2;
    g->facialId = 8254;
    ClickOn(g->accept);
    // Accepting removes the gump, so g is not used from here on.
    EXPECT_EQ(GetRaceChangeGump(), nullptr);
    // The order is skin hue, hair id, hair hue, facial id, facial hue. Hues go out one higher than
    // the gump holds them, so 1017 is sent as 1018, while ids go out as they are.
    EXPECT_EQ(sent.Bytes(), Reply({1017 + 1, 8251, 1101 + 1, 8254, 1101 + 1}));
}

TEST_F(RaceChangeTest, AnElfWomanKeepsTheUnchangedFacialRowInTheReply) {
    controltest::SentPackets sent;
    OpenRaceChangeGump(1, 2);
    CRaceChangeGump* g = GetRaceChangeGump();
    EXPECT_EQ(g->skinHue, 904);
    EXPECT_EQ(g->hairHue, 51);
    // The facial button is hidden for this look, so it cannot be clicked and its notice is raised
    // by hand. The picker has to stay closed even then.
    g->OnChildChanged(g->facialButton);
    EXPECT_FALSE(g->Picker(RacePicker::Facial)->visible);
    SendRaceChangeReply(g);
    // The facial id is 0, yet its hue is still sent as 1102. The reply keeps its five values for
    // every look, and the positions do not shift.
    EXPECT_EQ(sent.Bytes(), Reply({904 + 1, 12224, 51 + 1, 0, 1101 + 1}));
}

TEST_F(RaceChangeTest, ARightClickCancelsWithAnEmptyReply) {
    controltest::SentPackets sent;
    OpenRaceChangeGump(0, 0);
    CRaceChangeGump* g = GetRaceChangeGump();
    int32_t sx = 0, sy = 0;
    g->GetScreenPosition(sx, sy);
    // Press and release are at the same point inside the gump, which makes them a right click on
    // it.
    harness.RightDown(sx + 300, sy + 20);
    harness.RightUp(sx + 300, sy + 20);
    EXPECT_EQ(GetRaceChangeGump(), nullptr);
    // An empty reply is the five-byte head alone, with a length of 5.
    EXPECT_EQ(sent.Bytes(), Reply({}));
}

}  // namespace
