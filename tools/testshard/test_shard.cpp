#include "tools/testshard/test_shard.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace testshard {

namespace {

constexpr size_t kGameLoginSize = 65;
constexpr uint32_t kLoginFlags = 0x1F9;
constexpr uint16_t kPlayerBody = 400;
constexpr uint16_t kStartX = 58;
constexpr uint16_t kStartY = 72;
constexpr uint16_t kBackpackGraphic = 0x0E75;
constexpr uint8_t kBackpackLayer = 0x15;

const char* const kShardNames[2] = {"Velmaren", "Orrin"};

std::string FieldText(const Packet& p, size_t at, size_t field) {
    std::string out;
    for (size_t i = at; i < at + field && i < p.size() && p[i] != 0; ++i)
        out += static_cast<char>(p[i]);
    return out;
}

uint32_t Be32(const Packet& p, size_t at) {
    if (at + 4 > p.size())
        return 0;
    return uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 | p[at + 3];
}

// The text of a unicode speech request: UTF-16 (big-endian) in the plain form, UTF-8 after the
// keyword block in the keyword form; only its ASCII characters are kept.
std::string SpeechText(const Packet& p) {
    if (p.size() < 12)
        return {};
    const uint8_t type = p[3];
    size_t at = 12;
    std::string out;
    if ((type & 0xC0) == 0xC0) {
        if (p.size() < at + 2)
            return {};
        const size_t count = static_cast<size_t>(p[at] << 4 | p[at + 1] >> 4);
        at += (12 * count + 16) / 8;
        for (; at < p.size() && p[at] != 0; ++at) {
            if (p[at] < 0x80)
                out += static_cast<char>(p[at]);
        }
        return out;
    }
    for (; at + 1 < p.size(); at += 2) {
        const uint16_t unit = static_cast<uint16_t>(p[at] << 8 | p[at + 1]);
        if (unit == 0)
            break;
        if (unit < 0x80)
            out += static_cast<char>(unit);
    }
    return out;
}

}  // namespace

testkit::MirrorKeys DefaultShardKeys() {
    return {{0x2C3A, 0x9E17, 0x5B61, 0xD40F}, {0x6A09E667, 0x3C6EF372, 0x510E527F}, 0x1F83D9AB};
}

std::string ClientConfigLines(const testkit::MirrorKeys& k, uint16_t loginPort) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "LoginServer=127.0.0.1,%u\nScramblerKeys=%u,%u,%u,%u,%u,%u,%u\nCipherKey=%u\n",
                  unsigned{loginPort}, unsigned{k.scramblerKeys[0]}, unsigned{k.scramblerKeys[1]},
                  unsigned{k.scramblerKeys[2]}, unsigned{k.scramblerKeys[3]},
                  unsigned(k.scramblerSteps[0]), unsigned(k.scramblerSteps[1]),
                  unsigned(k.scramblerSteps[2]), unsigned(k.cipherKey));
    return text;
}

bool ParseAccounts(const std::string& text, std::map<std::string, Account>& out,
                   std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            continue;
        const size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos) {
            error = "line " + std::to_string(number) + ": not name:password[:characters]";
            return false;
        }
        Account account;
        const size_t second = line.find(':', colon + 1);
        account.password = line.substr(colon + 1, second - colon - 1);
        if (second != std::string::npos) {
            std::istringstream names(line.substr(second + 1));
            std::string name;
            while (std::getline(names, name, ',')) {
                if (!name.empty() && account.characters.size() < 6)
                    account.characters.push_back(name.substr(0, 29));
            }
        }
        out[line.substr(0, std::min<size_t>(colon, 29))] = std::move(account);
    }
    return true;
}

Scenario ParseScenario(const std::string& text, uint8_t& value, bool& ok) {
    ok = true;
    const size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    value =
        colon == std::string::npos ? 0 : static_cast<uint8_t>(std::atoi(text.c_str() + colon + 1));
    static const std::pair<const char*, Scenario> kNames[] = {
        {"none", Scenario::None},
        {"deny", Scenario::Deny},
        {"empty-list", Scenario::EmptyList},
        {"game-error", Scenario::GameError},
        {"drop-after-login", Scenario::DropAfterLogin},
        {"drop-after-select", Scenario::DropAfterSelect},
        {"drop-after-game-login", Scenario::DropAfterGame},
        {"drop-after-play", Scenario::DropAfterPlay},
        {"garbage", Scenario::Garbage},
        {"huge-length", Scenario::HugeLength},
        {"stall", Scenario::Stall},
    };
    for (const auto& [word, scenario] : kNames) {
        if (name == word)
            return scenario;
    }
    ok = false;
    return Scenario::None;
}

TestShard::TestShard(ShardOptions options) : options_(std::move(options)) {
    std::string error;
    if (!options_.dataDir.empty() && !world_.Load(options_.dataDir, error))
        std::fprintf(stderr, "qm-testshard: %s; the world is a flat plain\n", error.c_str());
    testkit::LoopbackServer::Options login;
    login.keys = options_.keys;
    login.port = options_.loginPort;
    login_ = std::make_unique<testkit::LoopbackServer>(login);
    for (int i = 0; i < 2; ++i) {
        testkit::LoopbackServer::Options game;
        game.keys = options_.keys;
        game.plainSeed = true;
        game.address = options_.gameAddress;
        games_.push_back(std::make_unique<testkit::LoopbackServer>(game));
    }
    if (options_.ping && !ping_.Open(options_.pingPort))
        std::fprintf(stderr, "qm-testshard: UDP port %u is taken; pings go unanswered\n",
                     unsigned{options_.pingPort});
}

bool TestShard::Listening() const {
    return login_->Listening() && games_[0]->Listening() && games_[1]->Listening();
}

void TestShard::Send(Session& session, const Packet& packet) {
    session.server->Send(session.client, packet);
}

bool TestShard::CheckAccount(const std::string& name, const std::string& password) const {
    if (options_.open)
        return !name.empty();
    const auto it = options_.accounts.find(name);
    return it != options_.accounts.end() && it->second.password == password;
}

std::vector<std::string> TestShard::CharactersOf(const std::string& account) const {
    const auto it = options_.accounts.find(account);
    if (it != options_.accounts.end() && !it->second.characters.empty())
        return it->second.characters;
    if (it != options_.accounts.end() || options_.open)
        return {"Bram", "Cora"};
    return {};
}

void TestShard::Poll() {
    login_->Poll();
    for (auto& game : games_)
        game->Poll();
    auto adopt = [&](testkit::LoopbackServer* server, Session::Stage stage) {
        size_t known = 0;
        for (const Session& s : sessions_)
            known += s.server == server ? 1 : 0;
        for (size_t client = known; client < server->ClientCount(); ++client) {
            Session session;
            session.server = server;
            session.client = client;
            session.stage = stage;
            if (stage == Session::Stage::GameLogin)
                server->SetGamePhase(client, true);
            sessions_.push_back(session);
        }
    };
    adopt(login_.get(), Session::Stage::AccountLogin);
    for (size_t i = 0; i < games_.size(); ++i)
        adopt(games_[i].get(), Session::Stage::GameLogin);
    for (Session& session : sessions_) {
        for (size_t i = 0; i < games_.size(); ++i) {
            if (session.server == games_[i].get())
                session.shard = session.stage == Session::Stage::GameLogin ? i : session.shard;
        }
        RunSession(session);
    }
    login_->Poll();
    for (auto& game : games_)
        game->Poll();
    PollPing();
}

void TestShard::PollPing() {
    uint8_t buffer[64];
    while (auto d = ping_.ReceiveFrom(buffer))
        ping_.SendTo(d->address, d->port, std::span(buffer, d->size));
}

void TestShard::RunSession(Session& session) {
    if (session.stage == Session::Stage::Done || !session.server->IsClientOpen(session.client))
        return;
    if (session.stage == Session::Stage::HandedOver) {
        // The client's own address was handed over: it goes on on this connection.
        if (!StartGameLogin(session, true))
            return;
    }
    if (session.stage == Session::Stage::GameLogin && !StartGameLogin(session, false))
        return;
    while (std::optional<Packet> packet = session.server->NextPacket(session.client)) {
        switch (session.stage) {
            case Session::Stage::AccountLogin:
                OnAccountLogin(session, *packet);
                break;
            case Session::Stage::ServerChoice:
                OnServerChoice(session, *packet);
                break;
            case Session::Stage::GameLogin:
                OnGameLogin(session, *packet);
                break;
            case Session::Stage::Characters:
                if ((*packet)[0] == 0x00)
                    OnCreate(session, *packet);
                else
                    OnPlay(session, *packet);
                break;
            case Session::Stage::World:
                OnWorldPacket(session, *packet);
                break;
            case Session::Stage::HandedOver:
            case Session::Stage::Done:
                return;
        }
        if (session.stage == Session::Stage::Done || session.stage == Session::Stage::HandedOver ||
            !session.server->IsClientOpen(session.client))
            return;
    }
}

// The game login comes either enciphered over scrambled (queued before the game phase) or only
// enciphered (a further shard's connection): the form whose key matches the seed is taken.
bool TestShard::StartGameLogin(Session& session, bool handedOver) {
    testkit::LoopbackServer& server = *session.server;
    auto both = server.PeekDecoded(session.client, kGameLoginSize, true);
    if (!both)
        return false;
    const bool seeded = server.HasSeed(session.client);
    auto matches = [&](const Packet& p) {
        return p[0] == 0x91 && (handedOver || !seeded || Be32(p, 1) == server.Seed(session.client));
    };
    if (matches(*both)) {
        server.SetBothLayers(session.client, true);
        std::optional<Packet> login = server.NextPacket(session.client);
        server.SetBothLayers(session.client, false);
        server.SetGamePhase(session.client, true);
        session.stage = Session::Stage::GameLogin;
        if (login)
            OnGameLogin(session, *login);
        return session.stage != Session::Stage::GameLogin;
    }
    if (handedOver)
        return false;
    server.SetGamePhase(session.client, true);
    return true;
}

void TestShard::OnAccountLogin(Session& session, const Packet& packet) {
    if (packet[0] != 0x80 && packet[0] != 0xCF)
        return;
    session.account = FieldText(packet, 1, 30);
    const std::string password = FieldText(packet, 31, 30);
    switch (options_.scenario) {
        case Scenario::Deny:
            Send(session, Reason(0x82, options_.scenarioValue));
            session.stage = Session::Stage::Done;
            return;
        case Scenario::DropAfterLogin:
            session.server->CloseClient(session.client);
            return;
        case Scenario::Garbage: {
            const Packet garbage = {0xFA, 0x00, 0x07, 0x13, 0xEE, 0x00, 0x42, 0x99};
            session.server->SendRaw(session.client, garbage);
            return;
        }
        case Scenario::HugeLength:
            session.server->SendRaw(session.client, Packet{0xA8, 0xFF, 0xFF, 0x00, 0x00, 0x02});
            session.stage = Session::Stage::Done;
            return;
        case Scenario::EmptyList:
            Send(session, ServerList(0, {}));
            session.stage = Session::Stage::Done;
            return;
        default:
            break;
    }
    if (!CheckAccount(session.account, password)) {
        Send(session, Reason(0x82, 3));
        session.stage = Session::Stage::Done;
        return;
    }
    const std::vector<ShardRow> rows = {{1, kShardNames[0], options_.gameAddress},
                                        {2, kShardNames[1], options_.gameAddress}};
    if (options_.scenario == Scenario::Stall) {
        const Packet list = ServerList(0, rows);
        session.server->SendRaw(session.client, std::span(list).first(list.size() / 2));
        session.stage = Session::Stage::Done;
        return;
    }
    Send(session, ServerList(0, rows));
    session.stage = Session::Stage::ServerChoice;
}

void TestShard::OnServerChoice(Session& session, const Packet& packet) {
    if (packet[0] != 0xA0 || packet.size() < 3)
        return;
    if (options_.scenario == Scenario::DropAfterSelect) {
        session.server->CloseClient(session.client);
        return;
    }
    const uint16_t id = static_cast<uint16_t>(packet[1] << 8 | packet[2]);
    session.shard = id == 2 ? 1 : 0;
    const uint32_t key = nextKey_++;
    keys_[key] = session.account;
    Send(session, GameServerAddress(options_.gameAddress, games_[session.shard]->Port(), key));
    session.stage = Session::Stage::HandedOver;
}

void TestShard::OnGameLogin(Session& session, const Packet& packet) {
    if (packet[0] != 0x91)
        return;
    const auto it = keys_.find(Be32(packet, 1));
    const std::string account = FieldText(packet, 5, 30);
    if (it == keys_.end() || it->second != account) {
        Send(session, Reason(0x82, 3));
        session.stage = Session::Stage::Done;
        return;
    }
    session.account = account;
    if (options_.scenario == Scenario::DropAfterGame) {
        session.server->CloseClient(session.client);
        return;
    }
    if (options_.scenario == Scenario::GameError) {
        Send(session, Reason(0x53, options_.scenarioValue));
        session.stage = Session::Stage::Characters;
        return;
    }
    Send(session, CharacterList(CharactersOf(account), kLoginFlags));
    session.stage = Session::Stage::Characters;
}

void TestShard::OnPlay(Session& session, const Packet& packet) {
    if (packet[0] != 0x5D || packet.size() < 73)
        return;
    if (options_.scenario == Scenario::DropAfterPlay) {
        session.server->CloseClient(session.client);
        return;
    }
    const std::vector<std::string> characters = CharactersOf(session.account);
    const uint32_t slot = Be32(packet, 65);
    session.character = slot < characters.size() ? characters[slot] : FieldText(packet, 5, 30);
    EnterWorld(session);
}

// A create request names the new character; the account lists it from now on (up to six) and
// the session enters the world with it, as a shard does after creating a character.
void TestShard::OnCreate(Session& session, const Packet& packet) {
    constexpr size_t kCreateSize = 104;
    if (packet.size() < kCreateSize)
        return;
    const std::string name = FieldText(packet, 10, 30);
    if (name.empty())
        return;
    std::vector<std::string> characters = CharactersOf(session.account);
    if (characters.size() >= 6) {
        Send(session, Reason(0x53, 4));
        return;
    }
    characters.push_back(name);
    Account& account = options_.accounts[session.account];
    account.characters = std::move(characters);
    session.character = name;
    std::printf("qm-testshard: created %s for %s\n", name.c_str(), session.account.c_str());
    std::fflush(stdout);
    EnterWorld(session);
}

void TestShard::EnterWorld(Session& session) {
    session.playerSerial = nextSerial_;
    nextSerial_ += 0x10;
    session.position = world_.StartNear(kStartX, kStartY);
    session.direction = 4;
    const Position& p = session.position;
    Send(session, LoginConfirm(session.playerSerial, kPlayerBody, p.x, p.y, p.z, session.direction,
                               static_cast<uint16_t>(world_.Width()),
                               static_cast<uint16_t>(world_.Height())));
    const uint32_t backpack = 0x40000000u | session.playerSerial;
    Send(session,
         MobileIncoming(session.playerSerial, kPlayerBody, p.x, p.y, p.z, session.direction, 0x83EA,
                        1, {{backpack, kBackpackGraphic, kBackpackLayer}}));
    Send(session, ContainerContents(backpack, {{backpack + 1, 0x0EED, 120, 44, 65},
                                               {backpack + 2, 0x0FAE, 1, 80, 90},
                                               {backpack + 3, 0x0E40, 1, 60, 100}}));
    Send(session,
         PlayerUpdate(session.playerSerial, kPlayerBody, 0x83EA, p.x, p.y, session.direction, p.z));
    // A few items and mobiles around the player.
    const uint32_t base = 0x40000000u | (session.playerSerial + 8);
    Send(session, WorldItem(base, 0x0EEE, 50, static_cast<uint16_t>(p.x + 1), p.y, p.z));
    Send(session, WorldItem(base + 1, 0x0FAE, 1, static_cast<uint16_t>(p.x + 2),
                            static_cast<uint16_t>(p.y + 1), p.z));
    Send(session, WorldItem(base + 2, 0x0E40, 1, p.x, static_cast<uint16_t>(p.y + 2), p.z));
    Send(session, MobileIncoming(session.playerSerial + 1, 401, static_cast<uint16_t>(p.x - 2), p.y,
                                 p.z, 2, 0x83F0, 1, {}));
    Send(session, MobileIncoming(session.playerSerial + 2, 200, p.x, static_cast<uint16_t>(p.y - 3),
                                 p.z, 4, 0, 3, {}));
    Send(session, MobileIncoming(session.playerSerial + 3, 23, static_cast<uint16_t>(p.x + 3),
                                 static_cast<uint16_t>(p.y - 2), p.z, 6, 0, 5, {}));
    Send(session, LoginComplete());
    session.stage = Session::Stage::World;
}

void TestShard::OnWorldPacket(Session& session, const Packet& packet) {
    switch (packet[0]) {
        case 0x02: {
            if (packet.size() < 7)
                return;
            const uint8_t direction = packet[1] & 7;
            const uint8_t sequence = packet[2];
            if (direction != session.direction) {
                session.direction = direction;
                Send(session, WalkAck(sequence));
                ++walksAcknowledged_;
                return;
            }
            if (std::optional<Position> to = world_.Step(session.position, direction)) {
                session.position = *to;
                Send(session, WalkAck(sequence));
                ++walksAcknowledged_;
            } else {
                const Position& p = session.position;
                Send(session, WalkReject(sequence, p.x, p.y, session.direction, p.z));
                ++walksRejected_;
            }
            return;
        }
        case 0xAD:
        case 0x03: {
            std::string text =
                packet[0] == 0xAD ? SpeechText(packet) : FieldText(packet, 8, packet.size());
            if (text.empty())
                return;
            Send(session,
                 AsciiSpeech(session.playerSerial, kPlayerBody, 0, 0x34, session.character, text));
            ++speechEchoed_;
            return;
        }
        case 0x73:
            Send(session, KeepAliveEcho(packet.size() > 1 ? packet[1] : 0));
            return;
        // The client's reports after the login confirm, noted on standard output.
        case 0xBD:
            std::printf("qm-testshard: client version %s\n",
                        FieldText(packet, 3, packet.size()).c_str());
            std::fflush(stdout);
            return;
        case 0xBF:
            if (packet.size() >= 5 && packet[3] == 0x00 && packet[4] == 0x05) {
                std::printf("qm-testshard: screen size report\n");
                std::fflush(stdout);
            }
            return;
        case 0x01:
            session.server->CloseClient(session.client);
            session.stage = Session::Stage::Done;
            return;
        default:
            return;
    }
}

}  // namespace testshard
