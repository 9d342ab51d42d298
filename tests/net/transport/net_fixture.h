// What the net tests share: a fixture that leaves the registry, the loss state and the stream
// keys as it found them, handlers that record what is dispatched, and matching keys for the
// client and the loopback server.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/connection_loss.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_dispatch.h"
#include "net/transport/stream_keys.h"
#include "platform/message_box.h"
#include "testkit/loopback_server.h"

namespace nettest {

using Bytes = std::vector<uint8_t>;

inline StreamKeys TestKeys() {
    return {{0x1234, 0xA5C3, 0x0F0F, 0xBEEF}, {0x89ABCDEF, 0x13579BDF, 0x2468ACE0}, 0xC0FFEE11};
}

inline testkit::MirrorKeys MirrorOf(const StreamKeys& k) {
    testkit::MirrorKeys m{};
    for (int i = 0; i < 4; ++i)
        m.scramblerKeys[i] = k.scramblerKeys[i];
    for (int i = 0; i < 3; ++i)
        m.scramblerSteps[i] = k.scramblerSteps[i];
    m.cipherKey = k.cipherKey;
    return m;
}

// Packets dispatched to the recording handlers, in order.
inline std::vector<Bytes>& Dispatched() {
    static std::vector<Bytes> packets;
    return packets;
}

inline void RecordPacket(std::span<const uint8_t> packet) {
    Dispatched().emplace_back(packet.begin(), packet.end());
}

// Installs the recording handler for the given ids for the life of the object.
class RecordingHandlers {
public:
    explicit RecordingHandlers(std::initializer_list<uint8_t> ids) {
        Dispatched().clear();
        for (uint8_t id : ids)
            saved_.push_back({id, SetPacketHandler(id, RecordPacket)});
    }
    ~RecordingHandlers() {
        for (auto [id, handler] : saved_)
            SetPacketHandler(id, handler);
        Dispatched().clear();
    }

private:
    std::vector<std::pair<uint8_t, PacketHandler>> saved_;
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frames a lost connection draws bring no menu bar into the windows checked here.
        g_DisableMenubar = 1;
        InitGumpSystem();
        SetStreamKeys(TestKeys());
        platform::SetMessageBoxSink([this](std::string_view, std::string_view text,
                                           platform::MessageBoxKind) { boxes.emplace_back(text); });
    }
    void TearDown() override {
        ShutdownConnections();
        ResetConnectionLossState();
        ShutdownGumpSystem();
        SetStreamKeys(DefaultStreamKeys());
        SetTearingDown(false);
        g_EditServer = {};
        g_DisableMenubar = disableMenubar_;
        platform::SetMessageBoxSink(nullptr);
    }

    testkit::LoopbackServer::Options ServerOptions() const {
        testkit::LoopbackServer::Options options;
        options.keys = MirrorOf(TestKeys());
        return options;
    }

    std::vector<std::string> boxes;

private:
    uint8_t disableMenubar_ = g_DisableMenubar;
};

}  // namespace nettest
