/*
 * Sets up everything a status bar test needs before its body runs and takes it down again in an
 * order that the bars can bear. The constructor registers the arts, opens the data, loads fonts
 * and hues, then makes the player and the connection. Mobiles made by a test belong to the fixture
 * and outlive its gumps. What the client sends piles up in the connection's queue, and a mark in
 * that queue lets a test read it piece by piece. The party table and the status bar entries are
 * shared state, so they are cleared at both ends.
 */
#include "tests/windows/bars/status_fixture.h"

#include <array>
#include <optional>

#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/party_table.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/font_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/reference_image.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/view/target_markers.h"

namespace statustest {

// Highest byte first, as the packets carry it: 0x200 becomes 00 00 02 00.
Bytes SerialBytes(uint32_t serial) {
    return {static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
            static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
}

StatusFixture::StatusFixture() {
    ui.AddSolidGumpArt(10860, kFullW - 3, kFullH, 0x2108);
    ui.AddSolidGumpArt(2051, kBarW, kBarH, 0x0421);
    ui.AddSolidGumpArt(2055, kBarW, kBarH, 0x4000);
    ui.AddGumpArt(2052, kBarW, kBarH, [](int32_t, int32_t) { return uint16_t{0x6318}; });
    ui.AddSolidGumpArt(2053, 114, 11, 0x1084);
    ui.AddSolidGumpArt(2054, 109, 11, 0x03E0);
    ui.AddSolidGumpArt(2056, 109, 11, 0x7C00);
    ui.AddSolidGumpArt(2057, 109, 11, 0x7FE0);
    ui.AddSolidGumpArt(40, 109, 11, 0x1084);
    ui.AddGumpArt(41, 109, 11, [](int32_t, int32_t) { return uint16_t{0x5294}; });
    for (uint32_t art : {2435u, 2437u, 2092u}) {
        // The colour follows the art number, so the three small buttons differ: 2092 gives 0x006C
        // and 2435 gives 0x01C3.
        ui.AddSolidGumpArt(art, 10, 10, static_cast<uint16_t>(0x0010 + art - 2000));
    }
    ui.AddSolidGumpArt(30008, 12, 12, 0x7C1F);
    ui.AddSolidGumpArt(2360, 12, 12, 0x001F);
    ui.AddSolidGumpArt(2361, 12, 12, 0x03FF);
    ui.AddSolidGumpArt(2362, 12, 12, 0x7FFF);
    // The party window.
    for (uint32_t art = 2600; art <= 2608; ++art) {
        ui.AddSolidGumpArt(art, 10, 10, 0x2529);
    }
    ui.AddSolidGumpArt(202, 10, 10, 0x2529);
    ui.AddSolidGumpArt(203, 10, 10, 0x2529);
    ui.AddSolidGumpArt(1141, 260, 22, 0x318C);
    for (uint32_t art : {4029u, 4030u, 4031u, 4017u, 4018u, 4019u, 4014u, 4015u, 4016u, 4008u,
                         4009u, 4010u, 4002u}) {
        ui.AddSolidGumpArt(art, 20, 20, static_cast<uint16_t>(0x0400 + (art - 4000) * 0x21));
    }
    for (uint32_t art : {247u, 248u, 249u}) {
        ui.AddSolidGumpArt(art, 60, 22, 0x4210);
    }
    // The party chat.
    ui.AddSolidGumpArt(2700, 8, 4, 0x4A52);
    ui.AddSolidGumpArt(2701, 4, 8, 0x4A52);
    ui.AddSolidGumpArt(2703, 8, 8, 0x7FFF);
    ui.AddSolidGumpArt(252, 12, 12, 0x294A);
    ui.OpenData();
    std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
    // Only slots 1 to 3 get glyphs; the other entries stay empty optionals.
    for (int32_t slot : {1, 2, 3}) {
        fonts[static_cast<size_t>(slot)] = testkit::ReadableFont();
    }
    LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
    std::vector<testkit::HueRecord> hues(3000);
    for (size_t r = 0; r < hues.size(); ++r) {
        // Each record is one flat colour. The OR sets the lowest bit of all three colour channels,
        // so no hue is black: record 0 is 0x0421 and record 1 is 0x0E73.
        hues[r].colours.fill(static_cast<uint16_t>(((r * 0x0A53) & 0x7FFF) | 0x0421));
    }
    LoadHuesFrom(testkit::WriteHues(hues));
    player = ui.MakePlayer();
    player->SetSerial(kPlayerSerial);
    connection = NewGameConnection();
    SetCurrentConnection(connection);
    CPartyTable::Clear();
    ClearStatusBarSlots();
}

StatusFixture::~StatusFixture() {
    // Gumps go first: a closing bar still uses its mobile and sends a notice through the
    // connection, so both must exist until the list is empty.
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    mobiles_.clear();
    CPartyTable::Clear();
    ClearStatusBarSlots();
    ShutdownConnections();
    ResetHues();
}

CMobile* StatusFixture::Mobile(uint32_t serial, int32_t notoriety) {
    auto mobile = std::make_unique<CMobile>();
    mobile->SetSerial(serial);
    mobile->SetNotoriety(notoriety);
    // The vector holds pointers, so the mobile returned stays where it is when later ones make the
    // vector grow.
    mobiles_.push_back(std::move(mobile));
    return mobiles_.back().get();
}

Bytes StatusFixture::TakeSent() {
    // The queue is not emptied, only marked. After 9 bytes have been read and 7 more sent, this
    // returns bytes 9 to 15 and moves the mark to 16.
    const auto queue = connection->SendQueue();
    Bytes out(queue.begin() + static_cast<std::ptrdiff_t>(sentMark_), queue.end());
    sentMark_ = queue.size();
    return out;
}

int32_t StatusFixture::CountText(std::string_view text) {
    int32_t n = 0;
    // Counts exact matches over the whole journal, which also holds older entries, so callers
    // compare the number before and after.
    for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
        n += e->text == text ? 1 : 0;
    }
    return n;
}

::testing::AssertionResult StatusFixture::Matches(int32_t x, int32_t y, int32_t w, int32_t h,
                                                  const std::string& name) {
    const testkit::PixelRegion region{
        ui.display.picture.data(), ui.display.last.width, x, y, w, h, false};
    return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR, name);
}

}  // namespace statustest
