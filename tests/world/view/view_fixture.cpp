/*
 * Sets the process-wide world-view state up before a test and takes it down afterwards. The
 * constructor routes outgoing packets into `sent` and scrolls to the player. A test may then call
 * OpenBodies or OpenArts, which write their files before opening them and set dataOpen_ so that
 * the destructor closes them. What the view did is read back through SentWithId and FindWindow.
 */
#include "view_fixture.h"

#include <cstring>

#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/language/cliloc.h"
#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "testkit/body_files.h"
#include "testkit/gump_art_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/indexed_file_writer.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/context_menu.h"
#include "world/view/property_list.h"
#include "world/view/target_lists.h"
#include "world/view/target_markers.h"
#include "world/view/target_status_gump.h"

namespace view_test {

ViewTest::ViewTest() {
    // The lambda holds `this`, so the destructor has to withdraw the sender before the fixture is
    // gone.
    SetWorldPacketSender(
        [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    // The view scrolled so that the player stands at its centre, as the login leaves it.
    SetScroll(g_Player->GetScreenX() + GetScrollX() - GetScreenHalfWidth(),
              g_Player->GetScreenY() + GetScrollY() - GetScreenHalfHeight());
}

ViewTest::~ViewTest() {
    TargetLists::ClearAll();
    CPropertyListCache::Clear();
    CloseContextMenu();
    ClilocTable().Free();
    TargetLists::SetHostileSerials({});
    TargetLists::SetFollowerSerials({});
    CloseAllWindows();
    ClearStatusBarSlots();
    ResetSavedTargetStatusPosition();
    SetWorldPacketSender(nullptr);
    SetScroll(0, 0);
    ResetHues();
    if (dataOpen_) {
        CloseDataFiles();
    }
}

void ViewTest::OpenBodies() {
    testkit::WriteRequiredDataFiles(world.dir);
    testkit::WriteBodyFiles(world.dir);
    OpenDataFiles();
    GetBodyInfoTable().Load();
    dataOpen_ = true;
}

void ViewTest::OpenArts(std::span<const SolidArt> arts) {
    testkit::IndexedFileWriter gumps;
    for (const SolidArt& a : arts) {
        // A copy, so that the pixel lambda carries its own colour instead of a reference into the
        // span.
        const uint16_t colour = a.colour;
        gumps.Add(a.id,
                  testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                      a.width, a.height, [colour](int, int) { return colour; })),
                  static_cast<int32_t>(testkit::GumpArtExtra(static_cast<uint32_t>(a.width),
                                                             static_cast<uint32_t>(a.height))));
    }
    testkit::WriteRequiredDataFiles(world.dir);
    testkit::IndexedFiles files = gumps.Build();
    world.dir.Write("gumpidx.mul", files.index);
    world.dir.Write("gumpart.mul", files.data);
    OpenDataFiles();
    dataOpen_ = true;
}

void ViewTest::LoadFlatHues() {
    std::vector<testkit::HueRecord> records(1000);
    for (size_t i = 0; i < records.size(); ++i) {
        // Index i holds hue i + 1: index 0 gives 0x0401 for hue 1 and index 999 gives 0x07E8 for
        // hue 1000.
        records[i].colours.fill(static_cast<uint16_t>(kHueColourBase + i + 1));
    }
    LoadHuesFrom(testkit::WriteHues(records));
}

std::vector<Bytes> ViewTest::SentWithId(uint8_t id) const {
    std::vector<Bytes> out;
    for (const Bytes& b : sent) {
        // The empty check comes first because b[0] may not be read on a packet without bytes.
        if (!b.empty() && b[0] == id) {
            out.push_back(b);
        }
    }
    return out;
}

CGump* ViewTest::FindWindow(const char* debugName) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (std::strcmp(g->GetDebugName(), debugName) == 0) {
            return g;
        }
    }
    return nullptr;
}

void ViewTest::CloseAllWindows() {
    // The head is fetched afresh on each pass, since nextSibling of a deleted gump may not be
    // read. The loop ends because deleting a gump takes it out of the top-level list.
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
}

}  // namespace view_test
