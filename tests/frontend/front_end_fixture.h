// What the front-end tests share: the headless harness with synthetic art for every screen,
// readable fonts, settings in a private user directory and the bytes a game connection sent.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/connection_loss.h"
#include "net/login/login_boxes.h"
#include "net/login/login_state.h"
#include "tests/gump/controls/control_fixture.h"

namespace fronttest {

// Solid arts in colours that tell them apart: art id n is drawn in colour (n & 0x7FFF) | 1.
inline uint16_t ArtColour(uint32_t id) {
    return static_cast<uint16_t>((id & 0x7FFF) | 1);
}

class FrontEndTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        auto solid = [&](uint32_t id, int32_t w, int32_t h) {
            harness.AddSolidGumpArt(id, w, h, ArtColour(id));
        };
        solid(5500, 640, 480);
        solid(1280, 640, 480);
        solid(9001, 640, 480);
        solid(277, 640, 480);
        solid(3604, 32, 32);
        solid(5536, 640, 20);
        solid(1100, 640, 480);
        solid(1140, 300, 240);
        solid(1141, 180, 24);
        for (uint32_t id = 5054; id <= 5062; ++id)
            solid(id, 8, 8);
        for (uint32_t id = 3000; id <= 3008; ++id)
            solid(id, 4, 4);
        for (uint32_t id = 2600; id <= 2608; ++id)
            solid(id, 10, 10);
        for (uint32_t id = 3500; id <= 3508; ++id)
            solid(id, 4, 4);
        for (uint32_t id : {5507u, 5510u, 5513u, 5519u, 5522u, 5525u, 5530u, 5533u, 5537u, 5540u,
                            5608u, 1144u, 1147u, 1150u, 1153u})
            for (uint32_t k = 0; k < 3; ++k)
                solid(id + k, 20, 16);
        solid(9013, 20, 16);
        solid(1417, 20, 16);
        for (int32_t art = 250; art <= 257; ++art)
            solid(static_cast<uint32_t>(art), 10, 8);
        OpenData();
    }
    void TearDown() override {
        DeleteFrontEndMessageBox();
        while (CGump* gump = GetTopLevelGumps())
            delete gump;
        ResetLoginState();
        GetLoginState().servers.clear();
        g_AccountName.clear();
        g_AccountPassword.clear();
        g_ShardName.clear();
        g_CharacterName.clear();
        g_RememberAcctPW = 0;
        g_LastServerID = 0;
        ResetConfigFileState();
        ControlTest::TearDown();
    }

    // The text of the front-end message box.
    static std::string BoxText() {
        CWaitingGump* box = GetFrontEndMessageBox();
        return box == nullptr ? std::string() : box->GetText();
    }
};

// The packets of a byte stream as the client queued them: (id, length) pairs are not needed,
// the tests look for an id at a known offset.
inline bool Contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& part) {
    return std::search(bytes.begin(), bytes.end(), part.begin(), part.end()) != bytes.end();
}

}  // namespace fronttest
