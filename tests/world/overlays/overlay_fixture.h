// What the world overlay tests share: the world-view fixture with ASCII font 3 for the damage
// numbers, the world view window and a game connection, and helpers that feed packets through their
// handlers, run game ticks on the world's clock and count the windows of one kind.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "../view/view_fixture.h"
#include "app/data/data_files.h"
#include "gfx/text/ascii_font.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/data_dir.h"
#include "testkit/font_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/reference_image.h"

namespace overlay_test {

class OverlayTest : public view_test::ViewTest {
protected:
    OverlayTest() {
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[3] = testkit::ReadableFont();
        EXPECT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
        connection = NewGameConnection();
        SetCurrentConnection(connection);
        CreateWorldViewGump();
    }
    ~OverlayTest() override {
        CloseAllWindows();
        if (artsOpen_) {
            CloseDataFiles();
        }
        FreeAsciiFonts();
        ShutdownConnections();
    }
    // What the game connection was given to send since the mark.
    std::vector<uint8_t> SentSince(size_t mark) const {
        const auto queue = connection->SendQueue();
        return std::vector<uint8_t>(queue.begin() + static_cast<std::ptrdiff_t>(mark), queue.end());
    }
    size_t SentMark() const { return connection->SendQueue().size(); }
    static void Feed(const std::vector<uint8_t>& packet) {
        PacketHandler handler = FindPacketHandler(packet.at(0));
        ASSERT_NE(handler, nullptr);
        handler(packet);
    }
    // One game tick's gump blocks after `ms` of the world's clock.
    void Tick(uint32_t ms) {
        world.Advance(ms);
        ui.Tick(0);
    }
    template <typename Test>
    static void DeleteWindows(Test test) {
        for (CGump* g : Windows(test)) {
            delete g;
        }
    }
    template <typename Test>
    static std::vector<CGump*> Windows(Test test) {
        std::vector<CGump*> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if ((g->*test)()) {
                out.push_back(g);
            }
        }
        return out;
    }

    struct PatternArt {
        uint32_t id;
        int32_t width;
        int32_t height;
        std::function<uint16_t(int, int)> pixel;
    };
    // Writes gump arts drawn by their patterns and opens the data files (once per test).
    // `more` writes further data files first.
    void OpenPatternArts(const std::vector<PatternArt>& arts,
                         const std::function<void()>& more = {}) {
        testkit::IndexedFileWriter gumps;
        for (const PatternArt& a : arts) {
            gumps.Add(a.id,
                      testkit::WriteGumpArt(testkit::GumpArtFromPixels(a.width, a.height, a.pixel)),
                      static_cast<int32_t>(testkit::GumpArtExtra(static_cast<uint32_t>(a.width),
                                                                 static_cast<uint32_t>(a.height))));
        }
        testkit::WriteRequiredDataFiles(world.dir);
        testkit::IndexedFiles files = gumps.Build();
        world.dir.Write("gumpidx.mul", files.index);
        world.dir.Write("gumpart.mul", files.data);
        if (more) {
            more();
        }
        OpenDataFiles();
        artsOpen_ = true;
    }

    // The last frame's pixels in a screen rectangle against the reference picture `name`.
    ::testing::AssertionResult ShownMatches(int32_t left, int32_t top, int32_t width,
                                            int32_t height, const std::string& name) {
        const testkit::PixelRegion shown{
            ui.display.picture.data(), ui.display.last.width, left, top, width, height, false};
        return testkit::MatchesReference(shown, QM_WORLD_REFERENCE_DIR, QM_WORLD_OUTPUT_DIR, name);
    }

    CGameConnection* connection = nullptr;

private:
    bool artsOpen_ = false;
};

}  // namespace overlay_test
