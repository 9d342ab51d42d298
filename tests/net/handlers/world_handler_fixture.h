// What the handler tests share: the small world of the testkit with the player at the centre,
// the gump system, and a current connection whose send queue records what the client answers.
// Packets go through the real dispatch table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/world_fixture.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace handlertest {

using Bytes = std::vector<uint8_t>;

// The gump system and the recording connection, for a test that brings its own world.
class GumpConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_DisableMenubar = 1;
        InitGumpSystem();
        connection = NewGameConnection();
        SetCurrentConnection(connection);
    }
    void TearDown() override {
        ShutdownGumpSystem();
        ShutdownConnections();
        g_DisableMenubar = disableMenubar_;
    }

    void Dispatch(std::span<const uint8_t> packet) { connection->DispatchPacket(packet); }
    Bytes Sent() const {
        const auto queue = connection->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }

    CGameConnection* connection = nullptr;

private:
    uint8_t disableMenubar_ = g_DisableMenubar;
};

class WorldHandlerTest : public GumpConnectionTest {
protected:
    // The 8-bit texts of the journal, oldest first.
    static std::vector<std::string> Journaled() {
        std::vector<std::string> out;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            out.push_back(e->text);
        }
        return out;
    }

    int32_t TopLevelGumpCount() const {
        int32_t count = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            ++count;
        }
        return count;
    }

    // Every fact of the world a packet can change, as text: each dynamic object with its
    // place, looks, holder and layer slots, the player, the open windows and the send queue.
    std::string Fingerprint() const {
        std::string out;
        auto add = [&out](const CItem* o) {
            out += std::to_string(o->serial) + ":" + std::to_string(o->graphic) + "/" +
                   std::to_string(o->graphicIncrement) + "/" + std::to_string(o->amount) + "@" +
                   std::to_string(o->x) + "," + std::to_string(o->y) + "," + std::to_string(o->z) +
                   " h" + std::to_string(o->hue) + "/" + std::to_string(o->drawHue) + " f" +
                   std::to_string(o->statusFlags) + " c" +
                   std::to_string(o->container ? o->container->serial : 0) + " l" +
                   std::to_string(o->layer) + " d" + std::to_string(o->detached) + " g" +
                   std::to_string(o->inGrid);
            if (o->IsMobile()) {
                const auto* m = static_cast<const CMobile*>(o);
                out += " n" + std::to_string(m->notoriety) + " q" + std::to_string(m->queuedSteps);
            }
            if (o->IsCorpse()) {
                for (int32_t layer = 0; layer < kLayerCount; ++layer) {
                    out +=
                        "," + std::to_string(static_cast<const CCorpse*>(o)->GetLayerSerial(layer));
                }
            }
            out += ";";
        };
        for (const CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
            add(o);
        }
        if (g_Player) {
            out += "player ";
            add(g_Player);
        }
        out += " gumps " + std::to_string(TopLevelGumpCount()) + " sent " +
               std::to_string(Sent().size());
        return out;
    }

    testkit::WorldFixture world;
};

}  // namespace handlertest
