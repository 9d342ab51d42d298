// Windows whose frame takes the size of a gump art: an index entry may state any size up to
// 65535 x 65535 whatever its pixels hold, and the frame is cut to the frame cap, still showing
// the picture from its top-left corner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gump/controls/button_gump.h"
#include "gump/controls/pickers.h"
#include "gump/controls/text_button_gump.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump_factory.h"
#include "gump/dialogs/sign_gump.h"
#include "testkit/gump_harness.h"

namespace {

// Registers gump arts whose index entries state far more than their 8 by 8 pixels, then opens
// windows that take their size from such art and checks that the first frame and the window stay
// within kMaxGumpFrameSide. The table of makers hides how each window is built, so one loop runs
// each maker against each stated size. The arts have to be added before the harness opens its
// data, and the windows made after that.
constexpr uint32_t kUnlistedArt = 3000, kSignArt = 3001, kButtonArt = 3002;
constexpr uint32_t kObjPickerArt = 2320, kQueryArt = 1140;

void NoCall(CGump*) {}

TEST(FrameSizes, ArtSizesFromTheIndexAreCappedForEveryWindowSizedByThem) {
    // One size is large both ways. The other two put 65535 on a single side and 16 on the other,
    // so a cap applied to only one side would show up.
    struct Stated {
        uint32_t width, height;
    } stated[] = {{4096, 4096}, {0xFFFF, 16}, {16, 0xFFFF}};
    const std::vector<uint16_t> graphics = {1}, hues = {0};
    const std::vector<std::string> names = {"one"};
    struct Maker {
        const char* name;
        std::function<CGump*()> make;
    } makers[] = {
        {"plain gump of an unlisted id",
         [] { return OpenGump(nullptr, kUnlistedArt, nullptr, false, false); }},
        {"sign", [] { return new CSignGump(0, 0, kSignArt, "", "A SIGN", nullptr); }},
        {"text button",
         [] {
             auto* b =
                 new CTextButtonGump(0, 0, 0, kButtonPush, 0, NoCall, kButtonArt, kButtonArt, 0);
             b->Link(nullptr);
             return b;
         }},
        {"object picker",
         [&] {
             auto* p = new CObjPickerGump(0, 0, "Pick", 1, 1, graphics, hues, names);
             p->Link(nullptr);
             return p;
         }},
        {"string query",
         [] {
             auto* q = new CStringQueryGump(1, 1, "Name?", true, 0, 10, "");
             q->Link(nullptr);
             return q;
         }},
    };
    for (const Stated& s : stated) {
        // A new harness for each stated size, because the same five ids are registered again with
        // other numbers.
        testkit::GumpHarness harness;
        for (uint32_t id : {kUnlistedArt, kSignArt, kButtonArt, kObjPickerArt, kQueryArt}) {
            // The pixels stay 8 by 8 while the entry claims s.width by s.height, so only the claim
            // can make a frame too large.
            harness.AddGumpArtStating(id, 8, 8, s.width, s.height);
        }
        harness.OpenData();
        for (const Maker& m : makers) {
            const std::string what = std::string(m.name) + " stating " + std::to_string(s.width) +
                                     "x" + std::to_string(s.height);
            CGump* g = m.make();
            // These two are ASSERTs because the lines below dereference g and its first frame.
            ASSERT_NE(g, nullptr) << what;
            ASSERT_FALSE(g->frames.empty()) << what;
            const GumpFrame& frame = g->frames[0];
            EXPECT_TRUE(frame.HasPixels()) << what;
            EXPECT_LE(frame.width, kMaxGumpFrameSide) << what;
            EXPECT_LE(frame.height, kMaxGumpFrameSide) << what;
            EXPECT_LE(g->width, kMaxGumpFrameSide) << what;
            EXPECT_LE(g->height, kMaxGumpFrameSide) << what;
            // Draws once with the window still open, so the cut frame also goes through a real
            // drawing before the window is deleted.
            harness.Frame();
            delete g;
        }
    }
}

}  // namespace
