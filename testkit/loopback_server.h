// A scripted game server on 127.0.0.1 for tests: it accepts the client's connections on a port
// of its own, reads the seed, undoes and applies the stream layers with its own tables and
// cipher, frames what the client sends, and plays a script of packets to send and packets it
// expects. It never blocks: tests call Poll between the client's polls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "testkit/stream_mirror.h"

namespace testkit {

class LoopbackServer {
public:
    static constexpr uint32_t kAddress = 0x7F000001;
    static constexpr uint32_t kOtherAddress = 0x7F000002;
    struct Options {
        MirrorKeys keys{};
        // False for a client in editing mode, which sends no seed and uses no layers but the
        // Huffman code.
        bool expectSeed = true;
        // The client keys its cipher with the plain seed (a game server after the hand-over).
        bool plainSeed = false;
        // Where to listen: 127.0.0.1, or another loopback address (a game server that must not
        // look like the client's own address).
        uint32_t address = kAddress;
        // 0: any free port.
        uint16_t port = 0;
    };

    explicit LoopbackServer(const Options& options);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool Listening() const { return listener_ != platform::kNoSocket; }
    uint32_t Address() const { return options_.address; }
    uint16_t Port() const { return port_; }

    // Accepts waiting clients, moves bytes both ways and runs the script as far as it can.
    void Poll();

    size_t ClientCount() const { return clients_.size(); }
    // False once the client closed its side or the server closed it.
    bool IsClientOpen(size_t client) const;
    bool HasSeed(size_t client) const;
    uint32_t Seed(size_t client) const;
    // Every byte that came off the wire from the client, seed included.
    const std::vector<uint8_t>& Wire(size_t client) const;

    // Which layers apply from now on, in both directions.
    void SetGamePhase(size_t client, bool on);
    // The client's bytes from now on carry both layers: enciphered over scrambled (a game login
    // queued in the login phase and written in the game phase).
    void SetBothLayers(size_t client, bool on);
    // The client's next `count` bytes as they would decode with or without both layers, taken
    // from a copy of the layers' state (nothing is consumed); nothing until they have arrived.
    std::optional<std::vector<uint8_t>> PeekDecoded(size_t client, size_t count, bool bothLayers);
    // The client's next complete packet with its layers undone, or nothing yet.
    std::optional<std::vector<uint8_t>> NextPacket(size_t client);
    void Send(size_t client, std::span<const uint8_t> packet);
    void SendRaw(size_t client, std::span<const uint8_t> bytes);
    // The packet with the layers of the client's phase applied, as Send would write it; the
    // layers' state moves on as if it had been sent, so the bytes must then go out by SendRaw.
    std::vector<uint8_t> Layer(size_t client, std::span<const uint8_t> packet);
    void CloseClient(size_t client);

    // Script steps, run in order by Poll.
    void ScriptExpect(size_t client, std::vector<uint8_t> packet);
    void ScriptSend(size_t client, std::vector<uint8_t> packet);
    void ScriptGamePhase(size_t client, bool on);
    void ScriptBothLayers(size_t client, bool on);
    void ScriptClose(size_t client);
    bool ScriptDone() const { return nextStep_ == script_.size(); }
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    struct Client {
        platform::SocketHandle socket = platform::kNoSocket;
        std::vector<uint8_t> wire;
        size_t taken = 0;  // wire bytes decoded so far (seed included)
        std::vector<uint8_t> decoded;
        std::vector<uint8_t> out;
        bool seeded = false;
        uint32_t seed = 0;
        bool gamePhase = false;
        bool bothLayers = false;
        StreamMirror mirror;
    };
    struct Step {
        enum Kind { Expect, Send, Phase, Close, Both } kind;
        size_t client;
        std::vector<uint8_t> packet;
        bool on;
    };

    void Pump(Client& client);
    bool DecodeUpTo(Client& client, size_t count);
    bool RunStep(const Step& step);

    Options options_;
    platform::SocketHandle listener_ = platform::kNoSocket;
    uint16_t port_ = 0;
    std::vector<Client> clients_;
    std::vector<Step> script_;
    size_t nextStep_ = 0;
    std::vector<std::string> failures_;
};

// Runs `step` until `done` holds, at most maxPasses times and for at most maxMs; returns done().
// The bounds only end a test that is failing, so they are generous: a loaded machine running the
// sanitizer build can take seconds to move a few megabytes through both ends.
bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step,
               int maxPasses = 200000, int maxMs = 30000);

}  // namespace testkit
