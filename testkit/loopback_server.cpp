/*
 * Plays the server end of a connection without threads. Poll accepts clients, Pump moves raw bytes
 * between each socket and that client's wire and out buffers, and the script then advances as far
 * as it can. Incoming bytes pass from wire through the client's StreamMirror into decoded, from
 * which NextPacket cuts packets; outgoing packets are layered first and then queued in out. The
 * mirror's state moves with each byte, so bytes must be decoded and layered once, in stream order.
 * Problems in the client's traffic are collected in failures_ and do not stop the script.
 */
#include "testkit/loopback_server.h"

#include <chrono>

#include "testkit/protocol_tables.h"

namespace testkit {

LoopbackServer::LoopbackServer(const Options& options) : options_(options) {
    listener_ = platform::ListenTcp(options_.address, options_.port);
    // When listening fails, port_ stays 0 and Listening() returns false; the constructor reports
    // nothing else.
    if (listener_ != platform::kNoSocket)
        port_ = platform::LocalPort(listener_);
}

LoopbackServer::~LoopbackServer() {
    for (Client& client : clients_)
        platform::CloseSocket(client.socket);
    platform::CloseSocket(listener_);
}

bool LoopbackServer::IsClientOpen(size_t client) const {
    // An index not yet accepted gives false, so tests may ask before the client connects. HasSeed
    // does the same, while the accessors using at() throw.
    return client < clients_.size() && clients_[client].socket != platform::kNoSocket;
}

bool LoopbackServer::HasSeed(size_t client) const {
    return client < clients_.size() && clients_[client].seeded;
}

uint32_t LoopbackServer::Seed(size_t client) const {
    return clients_.at(client).seed;
}

// Don't keep the reference across Poll: accepting another client can move the elements of
// clients_.
const std::vector<uint8_t>& LoopbackServer::Wire(size_t client) const {
    return clients_.at(client).wire;
}

void LoopbackServer::SetGamePhase(size_t client, bool on) {
    // Affects only bytes not yet decoded and packets not yet layered; what is already in decoded
    // or out stays as it is.
    clients_.at(client).gamePhase = on;
}

void LoopbackServer::SetBothLayers(size_t client, bool on) {
    clients_.at(client).bothLayers = on;
}

void LoopbackServer::Pump(Client& client) {
    if (client.socket == platform::kNoSocket)
        return;
    while (!client.out.empty()) {
        platform::SocketResult r = platform::SendOnSocket(client.socket, client.out);
        if (r.status != platform::SocketStatus::Done)
            break;
        // A send may take only part of the queue; the rest stays at the front for the next pass.
        client.out.erase(client.out.begin(), client.out.begin() + static_cast<long>(r.bytes));
    }
    uint8_t buffer[4096];
    for (;;) {
        platform::SocketResult r = platform::ReceiveFromSocket(client.socket, buffer);
        if (r.status == platform::SocketStatus::Done) {
            client.wire.insert(client.wire.end(), buffer, buffer + r.bytes);
            continue;
        }
        // Any status but Done and WouldBlock ends the connection. The wire buffer is kept, so
        // packets that arrived before the close can still be read.
        if (r.status != platform::SocketStatus::WouldBlock) {
            platform::CloseSocket(client.socket);
            client.socket = platform::kNoSocket;
        }
        break;
    }
    // The seed is the first four bytes, most significant first: C0 A8 00 01 gives 0xC0A80001.
    // Setting taken to 4 keeps it out of the decoded stream, and the mirror is started before
    // DecodeUpTo will touch a byte.
    if (!client.seeded && options_.expectSeed && client.wire.size() >= 4) {
        client.seed = uint32_t(client.wire[0]) << 24 | uint32_t(client.wire[1]) << 16 |
                      uint32_t(client.wire[2]) << 8 | client.wire[3];
        client.seeded = true;
        client.taken = 4;
        client.mirror.Start(client.seed, options_.plainSeed, options_.keys);
    }
}

void LoopbackServer::Poll() {
    for (;;) {
        platform::SocketHandle s = platform::AcceptSocket(listener_);
        if (s == platform::kNoSocket)
            break;
        clients_.emplace_back();
        clients_.back().socket = s;
    }
    for (Client& client : clients_)
        Pump(client);
    // Stops at the first step that can't finish and retries it on the next Poll, so a waiting step
    // also holds back later steps for other clients.
    while (nextStep_ < script_.size() && RunStep(script_[nextStep_]))
        ++nextStep_;
    // A second pass moves on what the script left queued and picks up bytes that have come in
    // since.
    for (Client& client : clients_)
        Pump(client);
}

bool LoopbackServer::DecodeUpTo(Client& client, size_t count) {
    if (options_.expectSeed && !client.seeded)
        return false;
    // Decodes no further than asked, because a script step may change the layers between two
    // packets. Bytes decoded before running short stay in decoded, and the next call goes on from
    // there.
    while (client.decoded.size() < count) {
        if (client.taken == client.wire.size())
            return false;
        uint8_t byte = client.wire[client.taken++];
        // Layers come off in reverse order: the game phase layer is outermost, so it is undone
        // first.
        if (client.bothLayers)
            byte = client.mirror.FromClient(client.mirror.FromClient(byte, true), false);
        else
            byte = client.mirror.FromClient(byte, client.gamePhase);
        client.decoded.push_back(byte);
    }
    return true;
}

std::optional<std::vector<uint8_t>> LoopbackServer::PeekDecoded(size_t index, size_t count,
                                                                bool bothLayers) {
    const Client& client = clients_.at(index);
    if ((options_.expectSeed && !client.seeded) || client.wire.size() - client.taken < count)
        return std::nullopt;
    // Working on a copy leaves the real mirror in step with taken. The peek starts at the first
    // undecoded byte, so anything already waiting in decoded is not part of it.
    StreamMirror mirror = client.mirror;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t byte = client.wire[client.taken + i];
        out.push_back(bothLayers ? mirror.FromClient(mirror.FromClient(byte, true), false)
                                 : mirror.FromClient(byte, client.gamePhase));
    }
    return out;
}

std::optional<std::vector<uint8_t>> LoopbackServer::NextPacket(size_t index) {
    Client& client = clients_.at(index);
    if (!DecodeUpTo(client, 1))
        return std::nullopt;
    int length = ServerPacketLength(client.decoded[0]);
    if (length == kServerUnknownId) {
        failures_.push_back("client sent an unknown packet id");
        // Consuming one byte lets framing go on at the next byte, and ensures the same byte is not
        // reported again.
        length = 1;
    } else if (length == kServerVariableLength) {
        if (!DecodeUpTo(client, 3))
            return std::nullopt;
        // The length counts the three header bytes: 00 05 means two bytes of body. Below 3 it
        // could not cover its own header, so 3 is used.
        length = client.decoded[1] << 8 | client.decoded[2];
        if (length < 3) {
            failures_.push_back("client sent a variable packet shorter than its header");
            length = 3;
        }
    }
    // An incomplete packet stays in decoded and is framed anew from its id on the next call.
    if (!DecodeUpTo(client, static_cast<size_t>(length)))
        return std::nullopt;
    std::vector<uint8_t> packet(client.decoded.begin(), client.decoded.begin() + length);
    client.decoded.erase(client.decoded.begin(), client.decoded.begin() + length);
    return packet;
}

void LoopbackServer::Send(size_t index, std::span<const uint8_t> packet) {
    Client& client = clients_.at(index);
    // Only gamePhase picks the layers here; bothLayers concerns the client's bytes alone.
    client.mirror.ToClient(packet, client.gamePhase, client.out);
    Pump(client);
}

std::vector<uint8_t> LoopbackServer::Layer(size_t index, std::span<const uint8_t> packet) {
    Client& client = clients_.at(index);
    std::vector<uint8_t> out;
    client.mirror.ToClient(packet, client.gamePhase, out);
    return out;
}

void LoopbackServer::SendRaw(size_t index, std::span<const uint8_t> bytes) {
    Client& client = clients_.at(index);
    // Goes around the mirror, so bytes from Layer can be sent in pieces without advancing its
    // state twice.
    client.out.insert(client.out.end(), bytes.begin(), bytes.end());
    Pump(client);
}

void LoopbackServer::CloseClient(size_t index) {
    Client& client = clients_.at(index);
    // Gives queued bytes a last chance to go out and collects what has already arrived.
    Pump(client);
    platform::CloseSocket(client.socket);
    client.socket = platform::kNoSocket;
}

void LoopbackServer::ScriptExpect(size_t client, std::vector<uint8_t> packet) {
    script_.push_back({Step::Expect, client, std::move(packet), false});
}

void LoopbackServer::ScriptSend(size_t client, std::vector<uint8_t> packet) {
    script_.push_back({Step::Send, client, std::move(packet), false});
}

void LoopbackServer::ScriptGamePhase(size_t client, bool on) {
    script_.push_back({Step::Phase, client, {}, on});
}

void LoopbackServer::ScriptBothLayers(size_t client, bool on) {
    script_.push_back({Step::Both, client, {}, on});
}

void LoopbackServer::ScriptClose(size_t client) {
    script_.push_back({Step::Close, client, {}, false});
}

bool LoopbackServer::RunStep(const Step& step) {
    // The client has not connected yet, so the step waits.
    if (step.client >= clients_.size())
        return false;
    switch (step.kind) {
        case Step::Expect: {
            std::optional<std::vector<uint8_t>> packet = NextPacket(step.client);
            if (!packet)
                return false;
            // A mismatch is recorded but still completes the step, so a test must check Failures()
            // as well as ScriptDone().
            if (*packet != step.packet) {
                std::string text = "unexpected packet:";
                for (uint8_t b : *packet)
                    text += " " + std::to_string(b);
                failures_.push_back(text);
            }
            return true;
        }
        case Step::Send:
            Send(step.client, step.packet);
            return true;
        case Step::Phase:
            SetGamePhase(step.client, step.on);
            return true;
        case Step::Close:
            CloseClient(step.client);
            return true;
        case Step::Both:
            SetBothLayers(step.client, step.on);
            return true;
    }
    return true;
}

bool PumpUntil(const std::function<bool()>& done, const std::function<void()>& step, int maxPasses,
               int maxMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    for (int pass = 0; pass < maxPasses && !done(); ++pass) {
        if (std::chrono::steady_clock::now() > deadline)
            break;
        step();
    }
    // Asks once more, so a condition met by the last step counts even when a bound ended the loop.
    return done();
}

}  // namespace testkit
