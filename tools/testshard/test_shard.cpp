/*
 * Runs a small game shard over loopback connections, from the account login to walking about in
 * the world. Poll drives it: it takes in new connections as sessions, and RunSession hands their
 * packets to the handler for the session's stage, which answers through Send and moves the stage
 * on. A key given out at the server choice ties the later game login to its account. Command and
 * the scenario in the options make the shard misbehave on request. Accounts, keys, book pages and
 * character serials belong to the shard and are shared by its sessions.
 */
#include "tools/testshard/test_shard.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>

#include "tools/testshard/shard_house_design.h"
#include "tools/testshard/shard_paperdoll_packets.h"
#include "tools/testshard/shard_tips.h"

namespace testshard {

namespace {

// StartGameLogin peeks at this many bytes before it judges the form of a game login, so a login
// that has arrived in part waits for a later Poll.
constexpr size_t kGameLoginSize = 65;
constexpr uint32_t kLoginFlags = 0x1F9;
// The second shard has no property lists (bit 5): it describes items with information lists.
constexpr uint32_t kSecondShardLoginFlags = kLoginFlags & ~0x20u;
// The localized texts of those lists (the demo data has them).
constexpr uint32_t kInfoTitle = 1020001;
constexpr uint32_t kInfoDurability = 1061000;
constexpr uint32_t kInfoWeight = 1061001;
constexpr uint16_t kPlayerBody = 400;
constexpr uint16_t kStartX = 58;
constexpr uint16_t kStartY = 72;
constexpr uint16_t kBackpackGraphic = 0x0E75;
constexpr uint16_t kDyeTubGraphic = 0x0FAB;
constexpr uint16_t kBookGraphic = 0x0FF0;
constexpr uint16_t kBookPageCount = 4;
constexpr uint8_t kBackpackLayer = 0x15;
// Serials after the first ground item's of the corpse and the bank box.
constexpr uint32_t kCorpseOffset = 5;
// These offsets are added to the base serial that EnterWorld works out. The plain items there take
// offsets 0 to 4, so a new one has to keep clear of those as well as of its neighbours here.
constexpr uint32_t kBankBoxOffset = 9;
constexpr uint32_t kMahjongTableOffset = 6;
constexpr uint16_t kMahjongTableGraphic = 0x0FAA;

const char* const kShardNames[2] = {"Velmaren", "Orrin"};
// The container field of a drop that goes on the ground; with any other value OnItemPacket leaves
// a ground item where it was.
constexpr uint32_t kNoContainer = 0xFFFFFFFF;
// Taken when a command has no number after a colon, so "stall" alone holds the client for a minute
// and "stall:5" for five seconds.
constexpr int kDefaultStallSeconds = 60;

// One line on standard output for whoever watches the shard (the system tests read them).
[[gnu::format(printf, 1, 2)]] void Note(const char* format, ...) {
    std::fputs("qm-testshard: ", stdout);
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    // Standard output into a pipe is buffered in blocks, so without the flush a reader waiting for
    // this line could wait long after the event.
    std::fflush(stdout);
}

// A field that does not fit wholly in the packet reads as 0, which callers can't tell from a real
// zero; those that care check the size first. The bytes 0x01 0x2C give 300.
uint16_t Be16(const Packet& p, size_t at) {
    return at + 2 > p.size() ? 0 : static_cast<uint16_t>(p[at] << 8 | p[at + 1]);
}

// Reads up to the first zero byte, the end of the field or the end of the packet, whichever comes
// first. Passing the packet's size as the field length therefore means "to the end", as the speech
// and version readers do.
std::string FieldText(const Packet& p, size_t at, size_t field) {
    std::string out;
    for (size_t i = at; i < at + field && i < p.size() && p[i] != 0; ++i)
        out += static_cast<char>(p[i]);
    return out;
}

// Follows the same rule as Be16 for a short packet. The upper bytes are widened before the shift,
// because a byte of 0x80 or more shifted by 24 as a plain int would run into the sign bit.
uint32_t Be32(const Packet& p, size_t at) {
    if (at + 4 > p.size())
        return 0;
    return uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 | p[at + 3];
}

// The text of a unicode speech request: UTF-16 (big-endian) in the plain form, UTF-8 after the
// keyword block in the keyword form; only its ASCII characters are kept.
std::string SpeechText(const Packet& p) {
    // The id, length, type, hue, font and language fill the first 12 bytes, so a shorter packet
    // holds no text.
    if (p.size() < 12)
        return {};
    const uint8_t type = p[3];
    size_t at = 12;
    std::string out;
    // Both top bits of the type together mark the keyword form; one of them alone does not.
    if ((type & 0xC0) == 0xC0) {
        if (p.size() < at + 2)
            return {};
        // The keyword count is 12 bits wide: the whole first byte and the upper half of the
        // second. The bytes 0x00 0x20 give 2.
        const size_t count = static_cast<size_t>(p[at] << 4 | p[at + 1] >> 4);
        // The block holds the 12-bit count and 12 bits for each keyword, rounded up to whole
        // bytes. With one keyword that is 24 bits and (12 + 16) / 8 = 3 bytes; with two it is 36
        // bits and (24 + 16) / 8 = 5 bytes, the last half used. A count that points past the end
        // leaves the loop nothing to read, and the text is empty.
        at += (12 * count + 16) / 8;
        for (; at < p.size() && p[at] != 0; ++at) {
            // In UTF-8 the bytes of a character outside ASCII all lie at 0x80 or above, so such a
            // character drops out whole and leaves no stray letters.
            if (p[at] < 0x80)
                out += static_cast<char>(p[at]);
        }
        return out;
    }
    // The text ends at a zero unit or at the packet's end; a single byte left over is passed over.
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

// Writes the settings a client needs to reach this shard, with the four scrambler keys followed by
// the three steps on one line. The client must hold the same keys as the servers, or neither side
// can read the other. With ten digits in every key and step the text is at most 140 characters,
// which fits the buffer.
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

// Reads one account a line into the map and stops at the first bad line, giving its number in the
// error. Accounts read before that line stay in the map, and a name given twice keeps its last
// entry.
bool ParseAccounts(const std::string& text, std::map<std::string, Account>& out,
                   std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The remark is cut off before the trailing blanks are trimmed, so "mira:pw  # note"
        // leaves "mira:pw". A password can't hold a '#' for the same reason. Blanks at the start
        // of a line stay and become part of the name.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            continue;
        const size_t colon = line.find(':');
        // A colon in first place would mean an empty account name, which is refused like a line
        // without a colon.
        if (colon == 0 || colon == std::string::npos) {
            error = "line " + std::to_string(number) + ": not name:password[:characters]";
            return false;
        }
        Account account;
        const size_t second = line.find(':', colon + 1);
        // Without a second colon the length comes out huge, and substr cuts it to the rest of the
        // line. For "bram:pw:A,B" the colons are at 4 and 7, so two characters from 5 give "pw".
        account.password = line.substr(colon + 1, second - colon - 1);
        if (second != std::string::npos) {
            std::istringstream names(line.substr(second + 1));
            std::string name;
            while (std::getline(names, name, ',')) {
                // Six characters is the limit OnCreate keeps too. A name is cut to 29 characters
                // so that a 30-byte field still has room for its closing zero, and empty names, as
                // in "A,,B", take no slot.
                if (!name.empty() && account.characters.size() < 6)
                    account.characters.push_back(name.substr(0, 29));
            }
        }
        // The account name is cut to 29 as well, since the login packets carry it in a 30-byte
        // field and the map is searched with what FieldText reads there.
        out[line.substr(0, std::min<size_t>(colon, 29))] = std::move(account);
    }
    return true;
}

// Splits "name:value" and looks the name up in the table. "deny:3" gives Deny with the value 3,
// while "deny" alone gives the value 0. An unknown name clears ok and returns None, which is also
// a valid scenario, so callers must look at ok.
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
        {"delete-refused", Scenario::DeleteRefused},
        {"play-error", Scenario::PlayError},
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
    // A world that fails to load does not stop the shard: the reason is printed and the walking
    // goes on over a plain. An empty directory skips the loading without a message.
    if (!options_.dataDir.empty() && !world_.Load(options_.dataDir, error))
        std::fprintf(stderr, "qm-testshard: %s; the world is a flat plain\n", error.c_str());
    testkit::LoopbackServer::Options login;
    login.keys = options_.keys;
    login.port = options_.loginPort;
    login_ = std::make_unique<testkit::LoopbackServer>(login);
    // One server for each name in kShardNames. The position in games_ is the shard index that
    // sessions keep, so the two must stay in step.
    for (int i = 0; i < 2; ++i) {
        testkit::LoopbackServer::Options game;
        game.keys = options_.keys;
        game.plainSeed = true;
        game.address = options_.gameAddress;
        games_.push_back(std::make_unique<testkit::LoopbackServer>(game));
    }
    // A ping port that can't be opened is reported and otherwise ignored; Listening leaves it out
    // of its answer.
    if (options_.ping && !ping_.Open(options_.pingPort))
        std::fprintf(stderr, "qm-testshard: UDP port %u is taken; pings go unanswered\n",
                     unsigned{options_.pingPort});
}

bool TestShard::Listening() const {
    return login_->Listening() && games_[0]->Listening() && games_[1]->Listening();
}

// During a stall the client has half a packet, and anything sent directly would land in the middle
// of it. The packet is therefore turned into its wire bytes at once, in sending order, and queued
// behind the missing half until EndStalls lets the queue go.
void TestShard::Send(Session& session, const Packet& packet) {
    if (session.stalled) {
        const std::vector<uint8_t> bytes = session.server->Layer(session.client, packet);
        session.held.insert(session.held.end(), bytes.begin(), bytes.end());
        return;
    }
    session.server->Send(session.client, packet);
}

// Returns whether the command was understood, not whether it reached anybody: "light:12" with no
// player in the world is still true. The overlay commands are tried first, so a word they take
// does not get to the branches below.
bool TestShard::Command(const std::string& command) {
    if (OverlayCommand(command))
        return true;
    const size_t colon = command.find(':');
    const std::string what = command.substr(0, colon);
    if (what == "scenario" && colon != std::string::npos) {
        // "scenario:NAME[:V]": what the logins from now on meet.
        bool ok = false;
        const Scenario scenario =
            ParseScenario(command.substr(colon + 1), options_.scenarioValue, ok);
        if (ok) {
            options_.scenario = scenario;
            Note("scenario %s", command.c_str() + colon + 1);
        }
        return ok;
    }
    if (what == "season" || what == "light") {
        // A missing number becomes -1 and is refused by the range check, as are values that do not
        // fit the packet's single byte.
        const int value = colon == std::string::npos ? -1 : std::atoi(command.c_str() + colon + 1);
        if (value < 0 || value > 255)
            return false;
        const uint8_t byte = static_cast<uint8_t>(value);
        for (Session& session : sessions_) {
            if (session.stage != Session::Stage::World ||
                !session.server->IsClientOpen(session.client))
                continue;
            // 0xBC season (with no sound), 0x4F the overall light level.
            Send(session, what == "season" ? Packet{0xBC, byte, 0} : Packet{0x4F, byte});
            Note("%s %d", what.c_str(), value);
        }
        return true;
    }
    if (what == "buff" || what == "unbuff") {
        // "buff:<type>:<seconds>" adds a buff record on the player, "unbuff:<type>" removes it.
        const char* rest = colon == std::string::npos ? "" : command.c_str() + colon + 1;
        // The number is read up to the second colon. For "buff:1005:30" the type is 1005 and the
        // search for the next colon finds the 30; "unbuff:1005" has none and gets 0 seconds. A
        // missing or unreadable type reads as 0 and is refused.
        const int type = std::atoi(rest);
        const char* second = std::strchr(rest, ':');
        const int seconds = second ? std::atoi(second + 1) : 0;
        if (type <= 0 || type > 0xFFFF || seconds < 0 || seconds > 0xFFFF)
            return false;
        for (Session& session : sessions_) {
            if (session.stage != Session::Stage::World ||
                !session.server->IsClientOpen(session.client))
                continue;
            Send(session, BuffRecord(session.playerSerial, static_cast<uint16_t>(type),
                                     static_cast<uint16_t>(seconds), what == "unbuff"));
            Note("%s %d %d", what.c_str(), type, seconds);
        }
        return true;
    }
    if (what == "helpcall") {
        for (Session& session : sessions_) {
            if (session.stage == Session::Stage::World &&
                session.server->IsClientOpen(session.client))
                SendHelpCall(session, kShardNames[session.shard]);
        }
        return true;
    }
    // The remaining commands share this reading of the number as seconds, though Misbehave uses it
    // for the stall alone.
    const int seconds =
        colon == std::string::npos ? kDefaultStallSeconds : std::atoi(command.c_str() + colon + 1);
    if (what != "garbage" && what != "huge-length" && what != "cut" && what != "stall" &&
        what != "logout")
        return false;
    for (Session& session : sessions_) {
        if (session.stage == Session::Stage::World && session.server->IsClientOpen(session.client))
            Misbehave(session, what, seconds);
    }
    return true;
}

// Does one piece of bad behaviour to one client in the world. Garbage and the oversized length
// leave the session as it was, a cut closes it, and a stall changes how Send works until EndStalls
// ends it. A log-out notice is an ordinary packet that goes through Send.
void TestShard::Misbehave(Session& session, const std::string& what, int seconds) {
    testkit::LoopbackServer& server = *session.server;
    Note("%s", what.c_str());
    if (what == "logout") {
        Send(session, Packet{0xD1, 0x01});
        return;
    }
    if (what == "garbage") {
        // Bytes of no packet, straight onto the wire: under the client's receive pad and
        // Huffman decoding they mean nothing.
        Packet noise(512);
        // The sequence starts from a fixed value, so the noise is the same in each run. The top
        // byte is taken because the low bits of such a generator repeat after short periods.
        uint32_t state = 0x9E3779B9;
        for (uint8_t& byte : noise) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        server.SendRaw(session.client, noise);
        return;
    }
    if (what == "huge-length") {
        // The length field says 65535 while 44 bytes go out. Unlike the noise above, this passes
        // through Send, so the client decodes a well-formed start of a packet.
        Packet huge = {0x1C, 0xFF, 0xFF};
        huge.resize(44, 0x41);
        Send(session, huge);
        return;
    }
    // Half of a speech packet; the rest comes after the stall, or never.
    const std::vector<uint8_t> bytes = server.Layer(
        session.client, AsciiSpeech(session.playerSerial, kPlayerBody, 0, 0x34, session.character,
                                    "a line the server began and did not finish"));
    // The packet is layered whole and cut afterwards, so the halves are one run of wire bytes.
    // Layering them apart would give the client a different stream.
    const size_t half = bytes.size() / 2;
    server.SendRaw(session.client, std::span(bytes).first(half));
    if (what == "cut") {
        server.CloseClient(session.client);
        session.stage = Session::Stage::Done;
        return;
    }
    session.stalled = true;
    // A negative number counts as no wait, which ends the stall at the next Poll.
    session.stallEnd =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::max(seconds, 0));
    // The missing half must stand first in the queue, since Send appends later packets behind it.
    session.held.assign(bytes.begin() + static_cast<std::ptrdiff_t>(half), bytes.end());
}

// Poll calls this before it runs the sessions, so a stall that is over no longer holds back the
// answers of that round.
void TestShard::EndStalls() {
    const auto now = std::chrono::steady_clock::now();
    for (Session& session : sessions_) {
        if (!session.stalled || now < session.stallEnd)
            continue;
        session.stalled = false;
        // The held bytes have been through Layer already, so they go out raw; Send would layer
        // them a second time. If the client has left meanwhile, the queue is dropped.
        if (session.server->IsClientOpen(session.client))
            session.server->SendRaw(session.client, session.held);
        session.held.clear();
        Note("stall over");
    }
}

// An open shard lets in any name that is not empty and does not look at the password. Otherwise
// the name must be in the accounts and the password must match exactly.
bool TestShard::CheckAccount(const std::string& name, const std::string& password) const {
    if (options_.open)
        return !name.empty();
    const auto it = options_.accounts.find(name);
    return it != options_.accounts.end() && it->second.password == password;
}

// An account set up without characters is given two stock ones, as is an unknown name on an open
// shard. The emptied mark tells that case from an account whose characters were deleted: without
// it, deleting the last one would bring Bram and Cora back.
std::vector<std::string> TestShard::CharactersOf(const std::string& account) const {
    const auto it = options_.accounts.find(account);
    if (it != options_.accounts.end() && (it->second.emptied || !it->second.characters.empty()))
        return it->second.characters;
    if (it != options_.accounts.end() || options_.open)
        return {"Bram", "Cora"};
    return {};
}

// One round of the shard's work, to be called again and again by its owner; sessions and stalls
// move on nowhere else. New connections are adopted before the sessions run, so a client can be
// served in the round in which it is first seen.
void TestShard::Poll() {
    EndStalls();
    login_->Poll();
    for (auto& game : games_)
        game->Poll();
    auto adopt = [&](testkit::LoopbackServer* server, Session::Stage stage) {
        // Clients of a server are numbered from 0 in order of arrival, so the count of its
        // sessions is the number of the next new one. With three sessions and five clients,
        // clients 3 and 4 are adopted. Ended sessions must stay in the list, or an old client
        // would be adopted again.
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
        // A session on a game server's own connection takes its shard from that server. One that
        // was handed over stays on the login server, matches none of these and keeps the shard
        // picked in OnServerChoice.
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

// Sends each waiting datagram back to its sender unchanged and goes on until none is left, so
// pings do not pile up between rounds.
void TestShard::PollPing() {
    uint8_t buffer[64];
    while (auto d = ping_.ReceiveFrom(buffer))
        ping_.SendTo(d->address, d->port, std::span(buffer, d->size));
}

// Handles the packets a client has waiting, one by one, until none is left or the session ends.
// The stage decides which packet ids are taken; others are noted and passed over without closing
// the connection.
void TestShard::RunSession(Session& session) {
    if (session.stage == Session::Stage::Done || !session.server->IsClientOpen(session.client))
        return;
    if (session.stage == Session::Stage::HandedOver) {
        // The client's own address was handed over: it goes on on this connection.
        if (!StartGameLogin(session, true))
            return;
    }
    // StartGameLogin settles how the bytes are to be decoded, so it has to come before the first
    // NextPacket. Reading earlier would take the login in the wrong form.
    if (session.stage == Session::Stage::GameLogin && !StartGameLogin(session, false))
        return;
    while (std::optional<Packet> packet = session.server->NextPacket(session.client)) {
        const uint8_t id = (*packet)[0];
        // The client closes a connection whose keep-alive goes unanswered, in whatever stage.
        if (id == 0x73) {
            Send(session, KeepAliveEcho(packet->size() > 1 ? (*packet)[1] : 0));
            continue;
        }
        // Noted, so that a packet of the client that the shard passes over shows in its log.
        const auto unhandled = [&] {
            // The names are looked up by the stage's number, so they must follow the order of
            // Session::Stage. The list ends with the character list because the world stage notes
            // its unknown packets in OnWorldPacket.
            static constexpr const char* kStageNames[] = {
                "account login", "server choice", "hand-over", "game login", "character list"};
            Note("unhandled packet 0x%02X (%zu bytes) at the %s", unsigned{id}, packet->size(),
                 kStageNames[static_cast<int>(session.stage)]);
        };
        switch (session.stage) {
            case Session::Stage::AccountLogin:
                if (id == 0x80 || id == 0xCF)
                    OnAccountLogin(session, *packet);
                else
                    unhandled();
                break;
            case Session::Stage::ServerChoice:
                if (id == 0xA0)
                    OnServerChoice(session, *packet);
                else
                    unhandled();
                break;
            case Session::Stage::GameLogin:
                if (id == 0x91)
                    OnGameLogin(session, *packet);
                else
                    unhandled();
                break;
            case Session::Stage::Characters:
                if (id == 0x00)
                    OnCreate(session, *packet);
                else if (id == 0x83)
                    OnDelete(session, *packet);
                else if (id == 0x5D)
                    OnPlay(session, *packet);
                else
                    unhandled();
                break;
            case Session::Stage::World:
                OnWorldPacket(session, *packet);
                break;
            case Session::Stage::HandedOver:
            case Session::Stage::Done:
                return;
        }
        // The stage is looked at again after each handler. After a hand-over the next bytes are a
        // game login, which StartGameLogin must see before NextPacket reads it as an ordinary
        // packet.
        if (session.stage == Session::Stage::Done || session.stage == Session::Stage::HandedOver ||
            !session.server->IsClientOpen(session.client))
            return;
    }
}

// The game login comes either enciphered over scrambled (queued before the game phase) or only
// enciphered (a further shard's connection): the form whose key matches the seed is taken.
bool TestShard::StartGameLogin(Session& session, bool handedOver) {
    testkit::LoopbackServer& server = *session.server;
    // Peeking leaves the bytes in place, so the other form can still be read if this one does not
    // fit. Until enough bytes are there the answer is false and the next Poll tries again.
    auto both = server.PeekDecoded(session.client, kGameLoginSize, true);
    if (!both)
        return false;
    const bool seeded = server.HasSeed(session.client);
    auto matches = [&](const Packet& p) {
        // Under the wrong form the first byte can come out as 0x91 by chance, about once in 256,
        // so the key is compared with the connection's seed too. A handed-over connection skips
        // that comparison; OnGameLogin looks its key up in any case.
        return p[0] == 0x91 && (handedOver || !seeded || Be32(p, 1) == server.Seed(session.client));
    };
    if (matches(*both)) {
        // Both layers are switched on for this one packet. They are off again before the game
        // phase starts, since what follows the login is only enciphered.
        server.SetBothLayers(session.client, true);
        std::optional<Packet> login = server.NextPacket(session.client);
        server.SetBothLayers(session.client, false);
        server.SetGamePhase(session.client, true);
        session.stage = Session::Stage::GameLogin;
        if (login)
            OnGameLogin(session, *login);
        // True means that the login moved the session on, to the character list or to its end. If
        // the connection was dropped instead, the stage is unchanged and RunSession stops here.
        return session.stage != Session::Stage::GameLogin;
    }
    // The stage stays at the hand-over, so a later Poll looks again.
    if (handedOver)
        return false;
    // In the form with one layer the login is left unread: RunSession's loop takes it with the
    // game phase on and passes it to OnGameLogin.
    server.SetGamePhase(session.client, true);
    return true;
}

void TestShard::OnAccountLogin(Session& session, const Packet& packet) {
    if (packet[0] != 0x80 && packet[0] != 0xCF)
        return;
    // The account and the password are 30-byte fields, at 1 and at 31. The account is kept in the
    // session before any check, for the notes and for the key that OnServerChoice stores.
    session.account = FieldText(packet, 1, 30);
    const std::string password = FieldText(packet, 31, 30);
    // The scenarios come before the password check, so they meet any name and password. Those that
    // set Done leave the connection open but unread; after garbage the stage is unchanged, so
    // another login on the connection would get the same answer.
    switch (options_.scenario) {
        case Scenario::Deny:
            Note("account %s denied with %d", session.account.c_str(), options_.scenarioValue);
            Send(session, Reason(0x82, options_.scenarioValue));
            session.stage = Session::Stage::Done;
            return;
        case Scenario::DropAfterLogin:
            Note("account %s dropped", session.account.c_str());
            session.server->CloseClient(session.client);
            return;
        case Scenario::Garbage: {
            const Packet garbage = {0xFA, 0x00, 0x07, 0x13, 0xEE, 0x00, 0x42, 0x99};
            session.server->SendRaw(session.client, garbage);
            return;
        }
        case Scenario::HugeLength:
            // The length field says 65535, but six bytes are sent and nothing follows.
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
        Note("account %s refused", session.account.c_str());
        Send(session, Reason(0x82, 3));
        session.stage = Session::Stage::Done;
        return;
    }
    Note("account %s logged in", session.account.c_str());
    // The ids 1 and 2 are what OnServerChoice reads back. Both rows carry the same address; the
    // shards differ in their port, which the client learns after choosing.
    const std::vector<ShardRow> rows = {{1, kShardNames[0], options_.gameAddress},
                                        {2, kShardNames[1], options_.gameAddress}};
    if (options_.scenario == Scenario::Stall) {
        const Packet list = ServerList(0, rows);
        // The client gets the first half of the list. Done makes sure that nothing more is sent to
        // it.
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
    // Id 2 picks the second shard, and any other id falls back to the first.
    session.shard = id == 2 ? 1 : 0;
    // Each choice gets a key of its own, stored with the account's name. The game login may come
    // on another connection, where the key is what leads back to this login, so it must be stored
    // before the address goes out.
    const uint32_t key = nextKey_++;
    keys_[key] = session.account;
    Send(session, GameServerAddress(options_.gameAddress, games_[session.shard]->Port(), key));
    // From here the client either goes on over this connection or opens one to the game server,
    // which Poll adopts as a new session.
    session.stage = Session::Stage::HandedOver;
}

void TestShard::OnGameLogin(Session& session, const Packet& packet) {
    if (packet[0] != 0x91)
        return;
    const auto it = keys_.find(Be32(packet, 1));
    const std::string account = FieldText(packet, 5, 30);
    // The key must be one that was given out, and for this very account. The password is not read
    // here, as it was checked before the key was made.
    if (it == keys_.end() || it->second != account) {
        Send(session, Reason(0x82, 3));
        session.stage = Session::Stage::Done;
        return;
    }
    session.account = account;
    Note("game login %s on %s", account.c_str(), kShardNames[session.shard]);
    if (options_.scenario == Scenario::DropAfterGame) {
        session.server->CloseClient(session.client);
        return;
    }
    if (options_.scenario == Scenario::GameError) {
        Note("game login refused with %d", options_.scenarioValue);
        Send(session, Reason(0x53, options_.scenarioValue));
        // After the error the session still moves to the character list, so a play or create
        // request that follows is handled rather than noted as unknown.
        session.stage = Session::Stage::Characters;
        return;
    }
    // The second shard's flags leave out the property lists, which matches its answer to a look in
    // OnItemPacket.
    Send(session, CharacterList(CharactersOf(account),
                                session.shard == 1 ? kSecondShardLoginFlags : kLoginFlags));
    session.stage = Session::Stage::Characters;
}

void TestShard::OnPlay(Session& session, const Packet& packet) {
    if (packet[0] != 0x5D || packet.size() < 73)
        return;
    if (options_.scenario == Scenario::DropAfterPlay) {
        session.server->CloseClient(session.client);
        return;
    }
    // The stage is left at the character list, so the client can ask to play again and gets the
    // same refusal while the scenario lasts.
    if (options_.scenario == Scenario::PlayError) {
        Note("play refused with %d", options_.scenarioValue);
        Send(session, Reason(0x53, options_.scenarioValue));
        return;
    }
    const std::vector<std::string> characters = CharactersOf(session.account);
    const uint32_t slot = Be32(packet, 65);
    // A slot within the list decides, whatever name the packet holds. With two characters slot 1
    // is the second one, while slot 5 falls back to the name at offset 5.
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
    // The new name is added to what the client was shown. An account that had the two stock
    // characters therefore keeps them and lists three from now on.
    std::vector<std::string> characters = CharactersOf(session.account);
    if (characters.size() >= 6) {
        Send(session, Reason(0x53, 4));
        return;
    }
    characters.push_back(name);
    // On an open shard the account may have no entry yet; the subscript makes one, so that the
    // list lasts beyond this session.
    Account& account = options_.accounts[session.account];
    account.characters = std::move(characters);
    account.emptied = false;
    session.character = name;
    // The three skills (number, value) and the start town follow the name, the client block,
    // the body byte and the three stats.
    constexpr size_t kSkills = 74, kTown = 91;
    std::printf("qm-testshard: created %s for %s skills %u,%u,%u town %u\n", name.c_str(),
                session.account.c_str(), unsigned{packet[kSkills]}, unsigned{packet[kSkills + 2]},
                unsigned{packet[kSkills + 4]}, unsigned{packet[kTown]});
    std::fflush(stdout);
    EnterWorld(session);
}

// A delete request (password 30, slot key u32, address u32) names a slot of the list; the
// answer is the list without that character, or "That character does not exist." (0x85 1).
void TestShard::OnDelete(Session& session, const Packet& packet) {
    // The id byte and the three fields make 1 + 30 + 4 + 4 = 39 bytes, with the slot at 31.
    constexpr size_t kDeleteSize = 39;
    if (packet.size() < kDeleteSize)
        return;
    std::vector<std::string> characters = CharactersOf(session.account);
    const uint32_t slot = Be32(packet, 31);
    if (options_.scenario == Scenario::DeleteRefused) {
        Note("delete refused with %d", options_.scenarioValue);
        Send(session, Reason(0x85, options_.scenarioValue));
        return;
    }
    // The slot has no sign, so this one comparison covers every value outside the list, and an
    // empty list refuses any slot. Without it the erase below would reach past the end.
    if (slot >= characters.size()) {
        Send(session, Reason(0x85, 1));
        return;
    }
    Note("deleted %s for %s", characters[slot].c_str(), session.account.c_str());
    characters.erase(characters.begin() + slot);
    Account& account = options_.accounts[session.account];
    // Set before the list is stored, so that CharactersOf returns an emptied list as it is. The
    // answer then carries the list as it stands after the deletion.
    account.emptied = characters.empty();
    account.characters = characters;
    Send(session, CharacterListUpdate(characters));
}

// Puts the session's character in the world: its serial, position and backpack first, then the
// things and mobiles around it, and last the message that the login is complete. The player's own
// packets come before the surroundings, which are placed relative to the player.
void TestShard::EnterWorld(Session& session) {
    // The serial is kept by account, shard and character, so a character that returns has the same
    // one and the same item serials. The same name on the other shard counts as another character.
    const auto [known, fresh] = characterSerials_.try_emplace(
        session.account + "/" + std::to_string(session.shard) + "/" + session.character,
        nextSerial_);
    // The step of 16 leaves room for the mobiles, which take the player's serial plus 1 to 3.
    // After a character with 0x100 the next new one gets 0x110.
    if (fresh)
        nextSerial_ += 0x10;
    session.playerSerial = known->second;
    session.position = world_.StartNear(kStartX, kStartY);
    session.direction = 4;
    const Position& p = session.position;
    Send(session, LoginConfirm(session.playerSerial, kPlayerBody, p.x, p.y, p.z, session.direction,
                               static_cast<uint16_t>(world_.Width()),
                               static_cast<uint16_t>(world_.Height())));
    // Bit 0x40000000 marks an item's serial. A player 0x100 has the backpack 0x40000100 and a base
    // of 0x40000108 for the things on the ground.
    const uint32_t backpack = 0x40000000u | session.playerSerial;
    const uint32_t base = 0x40000000u | (session.playerSerial + 8);
    Send(session, MobileIncoming(session.playerSerial, kPlayerBody, p.x, p.y, p.z,
                                 session.direction, 0x83EA, 1,
                                 {{backpack, kBackpackGraphic, kBackpackLayer},
                                  {base + kBankBoxOffset, kBankBoxGraphic, kBankLayer}}));
    // The containers must be stocked, and the spellbooks put in, before Contents lists the
    // backpack. The packet that Put fills for each book is not sent, because that list shows the
    // books.
    session.containers.Stock(backpack, base + 2, base + kCorpseOffset, base + kBankBoxOffset);
    for (const ContainedItem& book : SpellbooksInBackpack(backpack)) {
        Packet shown;
        session.containers.Put(backpack, book, shown);
    }
    Send(session, session.containers.Contents(backpack));
    Send(session,
         PlayerUpdate(session.playerSerial, kPlayerBody, 0x83EA, p.x, p.y, session.direction, p.z));
    // A few items and mobiles around the player.
    PlaceItem(session, base, 0x0EEE, 50, {static_cast<uint16_t>(p.x + 1), p.y, p.z});
    PlaceItem(session, base + 1, 0x0FAE, 1,
              {static_cast<uint16_t>(p.x + 2), static_cast<uint16_t>(p.y + 1), p.z});
    PlaceItem(session, base + 2, 0x0E40, 1, {p.x, static_cast<uint16_t>(p.y + 2), p.z});
    PlaceItem(session, base + 3, kDyeTubGraphic, 1,
              {static_cast<uint16_t>(p.x - 1), static_cast<uint16_t>(p.y + 1), p.z});
    PlaceItem(session, base + 4, kBookGraphic, 1,
              {static_cast<uint16_t>(p.x + 1), static_cast<uint16_t>(p.y + 2), p.z});
    PlaceItem(session, ShardCourseMap::SerialFor(session.playerSerial), ShardCourseMap::kGraphic, 1,
              {static_cast<uint16_t>(p.x - 2), static_cast<uint16_t>(p.y + 2), p.z});
    PlaceItem(session, ShardBoard::SerialFor(session.playerSerial), ShardBoard::kGraphic, 1,
              {static_cast<uint16_t>(p.x - 4), p.y, p.z});
    // For a corpse the amount field carries the body it is drawn with, here the player's, instead
    // of a count.
    PlaceItem(session, base + kCorpseOffset, kCorpseGraphic, kPlayerBody,
              {static_cast<uint16_t>(p.x + 3), static_cast<uint16_t>(p.y + 3), p.z});
    PlaceItem(session, base + kMahjongTableOffset, kMahjongTableGraphic, 1,
              {static_cast<uint16_t>(p.x - 3), static_cast<uint16_t>(p.y + 3), p.z});
    // The player shares the table with the mobile at serial plus 1, which is sent further down.
    session.mahjong.Seat(base + kMahjongTableOffset, session.playerSerial, session.character,
                         session.playerSerial + 1);
    PlaceItem(session, base + kHouseSignOffset, kHouseSignGraphic, 1,
              {static_cast<uint16_t>(p.x + 6), p.y, p.z});
    PlaceHouse(session, p);
    AnnounceRevisions(session, backpack);
    Send(session, MobileIncoming(session.playerSerial + 1, 401, static_cast<uint16_t>(p.x - 2), p.y,
                                 p.z, 2, 0x83F0, 1, {}));
    Send(session, MobileIncoming(session.playerSerial + 2, 200, p.x, static_cast<uint16_t>(p.y - 3),
                                 p.z, 4, 0, 3, {}));
    Send(session, MobileIncoming(session.playerSerial + 3, 23, static_cast<uint16_t>(p.x + 3),
                                 static_cast<uint16_t>(p.y - 2), p.z, 6, 0, 5, {}));
    SeatTraders(session);
    // The stage changes after the last packet of the entry. Command looks for the world stage, so
    // its packets can't reach a client that is only half set up.
    Send(session, LoginComplete());
    session.stage = Session::Stage::World;
    Note("player 0x%08X at %u,%u,%d", session.playerSerial, unsigned{p.x}, unsigned{p.y}, int{p.z});
}

// Puts an item on the ground and remembers it. OnItemPacket finds it by its serial in groundItems,
// so an item sent without this would be shown but could not be moved or used; the containers get
// the graphic for their own lookups.
void TestShard::PlaceItem(Session& session, uint32_t serial, uint16_t graphic, uint16_t amount,
                          Position at) {
    session.groundItems[serial] = {graphic, amount, at};
    Send(session, WorldItem(serial, graphic, amount, at.x, at.y, at.z));
    session.containers.groundGraphics[serial] = graphic;
    AnnounceRevision(session, serial);
    Note("item 0x%08X graphic 0x%04X at %u,%u,%d", serial, unsigned{graphic}, unsigned{at.x},
         unsigned{at.y}, int{at.z});
}

// Use, lift, drop and look: noted; a drop on the ground moves the item there for the client.
void TestShard::OnItemPacket(Session& session, const Packet& packet) {
    // The four requests handled here all carry the item's serial right after the id byte.
    const uint32_t serial = Be32(packet, 1);
    switch (packet[0]) {
        case 0x06: {
            Note("use 0x%08X", serial);
            // Containers and the game table get the first go, with the serial as it came. The
            // lookups below clear its top bit first, since the ground items are stored without it.
            if (OpenContainerOnUse(session, serial) || OpenMahjongTable(session, serial))
                return;
            // A dye tub asks the player for a hue.
            const auto item = session.groundItems.find(serial & 0x7FFFFFFFu);
            if (item != session.groundItems.end() && item->second.graphic == kDyeTubGraphic)
                Send(session, HuePicker(serial & 0x7FFFFFFFu, 0, kDyeTubGraphic));
            if (item != session.groundItems.end() && item->second.graphic == ShardBoard::kGraphic) {
                for (const Packet& p : board_.Open(item->first))
                    Send(session, p);
            }
            if (item != session.groundItems.end() && item->second.graphic == kHouseSignGraphic) {
                StartHouseDesign(session);
            }
            if (item != session.groundItems.end() &&
                item->second.graphic == ShardCourseMap::kGraphic) {
                for (const Packet& p : courseMap_.Open(item->first))
                    Send(session, p);
            }
            // The book opens writable, with every page it holds.
            if (item != session.groundItems.end() && item->second.graphic == kBookGraphic) {
                Send(session,
                     NewBookHeader(item->first, true, kBookPageCount, "Harbour Log", "Mira"));
                // Pages are kept by number for the whole shard, not for a session or a book, so
                // what one client writes is shown to the next one that opens a book.
                for (const auto& [page, lines] : bookPages_)
                    Send(session, BookPage(item->first, page, lines));
            }
            return;
        }
        // A look: the second shard answers with the item's information list.
        case 0x09:
            Note("look 0x%08X", serial);
            // The item bit keeps mobiles out: looking at one is noted but gets no list. The first
            // shard gives no answer here either.
            if (session.shard == 1 && (serial & 0x40000000u))
                Send(session, ItemInformation(serial, kInfoTitle, session.character,
                                              {{kInfoDurability, 25}, {kInfoWeight, 0xFFFF}}));
            return;
        case 0x07:
            Note("pick up 0x%08X amount %u", serial, unsigned{Be16(packet, 5)});
            return;
        case 0x08: {
            if (packet.size() < 14)
                return;
            const Position to{Be16(packet, 5), Be16(packet, 7), static_cast<int8_t>(packet[9])};
            const uint32_t container = Be32(packet, 10);
            Note("drop 0x%08X at %u,%u,%d in 0x%08X", serial, unsigned{to.x}, unsigned{to.y},
                 int{to.z}, container);
            // A trader and then the containers are asked before the ground. Each may take the
            // drop, and then the item must not be moved here as well.
            if (DropOnTrader(session, serial, container) ||
                DropWithContainers(session, serial, to, container))
                return;
            const auto item = session.groundItems.find(serial);
            if (item == session.groundItems.end() || container != kNoContainer)
                return;
            // The stored place is changed before the client is told, using the same position for
            // both. The graphic and the amount stay as they were placed.
            item->second.at = to;
            Send(session,
                 WorldItem(serial, item->second.graphic, item->second.amount, to.x, to.y, to.z));
            return;
        }
        default:
            return;
    }
}

// Returns true when the packet was about clothing or a paperdoll, and false when OnItemPacket
// should have it. A wear request that is too short counts as handled and gets no answer.
bool TestShard::OnPaperdollPacket(Session& session, const Packet& packet) {
    struct Clothing {
        uint16_t graphic;
        uint8_t layer;
        uint16_t hue;
    };
    // The demo set's shirt, trousers and hat, and the woman's shirt.
    static constexpr Clothing kPlayerClothes[] = {
        {0x1517, 5, 0}, {0x152E, 4, 0x0021}, {0x1713, 6, 0}};
    static constexpr Clothing kWomanClothes[] = {{0x1517, 5, 0x0026}};
    if (packet[0] == 0x13) {
        if (packet.size() < 10)
            return true;
        const uint32_t item = Be32(packet, 1);
        const uint32_t wearer = Be32(packet, 6);
        auto known = session.clothes.find(item);
        // An item out of a container is worn from now on.
        if (ContainedItem carried;
            known == session.clothes.end() && session.containers.Take(item, carried))
            known = session.clothes.emplace(item, carried.graphic).first;
        Note("wear 0x%08X on layer %u of 0x%08X", item, unsigned{packet[5]}, wearer);
        // An item that is neither known clothing nor found in a container is noted, but nothing is
        // shown as worn.
        if (known != session.clothes.end())
            Send(session, WornItemPacket(item, known->second, packet[5], wearer, 0));
        return true;
    }
    if (packet[0] != 0x06)
        return false;
    const uint32_t serial = Be32(packet, 1) & 0x7FFFFFFFu;
    const bool player = serial == session.playerSerial;
    // Only the player and the mobile beside it have a paperdoll here; a use of anything else goes
    // on to OnItemPacket.
    if (!player && serial != session.playerSerial + 1)
        return false;
    Note("paperdoll of 0x%08X", serial);
    std::span<const Clothing> clothes = kWomanClothes;
    if (player)
        clothes = kPlayerClothes;
    // Each wearer has 16 item serials of its own. For the wearer 0x101 they start at 0x40001010,
    // and the next garment is 0x40001011. Opening the paperdoll again gives the same serials, so
    // the clothes are replaced and not doubled.
    uint32_t item = 0x40000000u | (serial << 4);
    for (const Clothing& c : clothes) {
        session.clothes[item] = c.graphic;
        Send(session, WornItemPacket(item++, c.graphic, c.layer, serial, c.hue));
    }
    Send(session,
         OpenPaperdoll(serial, player ? session.character + " the Brave" : kNeighbourNames[0], 0));
    return true;
}

void TestShard::OnBookPacket(Session& session, const Packet& packet) {
    // Requests about one page are handled; a packet that names several pages, or none, is passed
    // over. The 13 bytes reach up to the line count.
    if (packet.size() < 13 || Be16(packet, 7) != 1)
        return;
    const uint32_t serial = Be32(packet, 3);
    const uint16_t page = Be16(packet, 9);
    const uint16_t lines = Be16(packet, 11);
    // A line count of 0xFFFF asks for the page instead of writing it. A page nobody has written is
    // answered with no lines.
    if (lines == 0xFFFF) {
        Note("book page %u asked", unsigned{page});
        const auto stored = bookPages_.find(page);
        Send(session,
             BookPage(serial, page,
                      stored == bookPages_.end() ? std::vector<std::string>{} : stored->second));
        return;
    }
    std::vector<std::string> text;
    size_t at = 13;
    for (uint16_t i = 0; i < lines && at < packet.size(); ++i) {
        // A line runs to its zero byte, or to the packet's end if the zero is missing. With "ab",
        // a zero and "c" from offset 13, the first line ends at 15 and the next starts at 16. A
        // line count larger than the text stops at the end of the packet.
        const size_t end =
            std::min(packet.size(),
                     static_cast<size_t>(std::find(packet.begin() + static_cast<std::ptrdiff_t>(at),
                                                   packet.end(), 0) -
                                         packet.begin()));
        text.emplace_back(packet.begin() + static_cast<std::ptrdiff_t>(at),
                          packet.begin() + static_cast<std::ptrdiff_t>(end));
        at = end + 1;
    }
    std::string joined;
    for (const std::string& line : text)
        joined += (joined.empty() ? "" : "|") + line;
    Note("book page %u written \"%s\"", unsigned{page}, joined.c_str());
    // The page is replaced as a whole, so lines left out of the packet are gone. The text is moved
    // away here and must not be used after this.
    bookPages_[page] = std::move(text);
}

void TestShard::OnChatPacket(Session& session, const Packet& packet) {
    switch (packet[0]) {
        case 0xB5:
            Note("chat open request");
            Send(session, ChatCommand(1005, u"Traveller", u""));
            Send(session, ChatCommand(1000, u"Harbour", u"0"));
            Send(session, ChatCommand(1006, u"0Traveller", u""));
            Send(session, ChatCommand(1006, u"1Mira", u""));
            return;
        case 0xB3: {
            if (packet.size() < 9)
                return;
            // The request's one-letter code stands at 7 and its text starts at 9, in big-endian
            // units up to a zero.
            const char16_t code = static_cast<char16_t>(Be16(packet, 7));
            std::u16string text;
            for (size_t at = 9; at + 1 < packet.size(); at += 2) {
                const char16_t unit = static_cast<char16_t>(Be16(packet, at));
                if (unit == 0)
                    break;
                text.push_back(unit);
            }
            std::string ascii;
            for (const char16_t unit : text)
                ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
            Note("chat %c \"%s\"", static_cast<char>(code), ascii.c_str());
            // Code 'b' is answered with the channel and code 'a' with the client's own text under
            // Mira's name. Other codes are noted and get no answer.
            if (code == u'b') {
                Send(session, ChatCommand(1009, u"Harbour", u""));
            } else if (code == u'a') {
                Send(session, ChatCommand(37, u"1Mira", text));
            }
            return;
        }
        case 0xB6: {
            if (packet.size() < 5)
                return;
            const uint32_t serial = Be32(packet, 1);
            Note("object help 0x%08X", serial);
            Send(session, ObjectHelp(serial, u"Something of the harbour town."));
            return;
        }
        default:
            return;
    }
}

// The helpers are asked in turn, and the first that takes the packet ends the matter; the switch
// sees what they left. A case added below is not reached for packets that one of them claims.
void TestShard::OnWorldPacket(Session& session, const Packet& packet) {
    if (AnswerMenuBar(session, packet) || OnSpellbookPacket(session, packet) ||
        OnOverlayPacket(session, packet) || OnTradingPacket(session, packet) ||
        OnHousePacket(session, packet))
        return;
    switch (packet[0]) {
        case 0x02: {
            if (packet.size() < 7)
                return;
            // The low three bits are the direction; the rest, such as the running bit, are
            // dropped, so 0x82 counts as 2.
            const uint8_t direction = packet[1] & 7;
            const uint8_t sequence = packet[2];
            // A step in a new direction only turns the player. Facing 4, the first request for 2
            // is acknowledged without a move and the second one walks. Moving on the turn would
            // put the shard one tile ahead of the client.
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
                Note("step %u to %u,%u,%d", unsigned{sequence}, unsigned{to->x}, unsigned{to->y},
                     int{to->z});
            } else {
                const Position& p = session.position;
                // The refusal carries the place and direction the shard holds, to which the client
                // has to go back.
                Send(session, WalkReject(sequence, p.x, p.y, session.direction, p.z));
                ++walksRejected_;
                Note("step %u refused at %u,%u,%d", unsigned{sequence}, unsigned{p.x},
                     unsigned{p.y}, int{p.z});
            }
            return;
        }
        case 0xAD:
        case 0x03: {
            std::string text =
                packet[0] == 0xAD ? SpeechText(packet) : FieldText(packet, 8, packet.size());
            // Text without a single ASCII character comes out of SpeechText empty and is not
            // echoed.
            if (text.empty())
                return;
            Send(session,
                 AsciiSpeech(session.playerSerial, kPlayerBody, 0, 0x34, session.character, text));
            ++speechEchoed_;
            Note("speech \"%s\"", text.c_str());
            // The whole text must be "bank". The echo has gone out by then, so the player's words
            // appear before the box opens.
            if (text == "bank")
                OpenContainerOnUse(session, session.containers.BankBox());
            OnTradingSpeech(session, text);
            return;
        }
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x09:
        case 0x13:
            // The paperdoll comes first, because a use request may name a mobile as well as an
            // item.
            if (!OnPaperdollPacket(session, packet))
                OnItemPacket(session, packet);
            return;
        case 0x66:
            OnBookPacket(session, packet);
            return;
        case 0x56: {
            std::string note;
            for (const Packet& p : courseMap_.OnPlot(packet, note))
                Send(session, p);
            Note("%s", note.c_str());
            return;
        }
        case 0x71: {
            std::string note;
            for (const Packet& p : board_.OnBoardPacket(packet, session.character, note))
                Send(session, p);
            Note("%s", note.c_str());
            return;
        }
        case 0xDA:
            OnMahjongPacket(session, packet);
            return;
        case 0xA7: {
            std::string note;
            if (const Packet tip = AnswerTipRequest(packet, note); !tip.empty())
                Send(session, tip);
            Note("%s", note.c_str());
            return;
        }
        case 0xB8:
            OnProfilePacket(session, packet);
            return;
        case 0x95:
            if (packet.size() >= 9)
                Note("hue 0x%08X picked %u", Be32(packet, 1), unsigned{Be16(packet, 7)});
            return;
        // A status query (0xEDEDEDED, type, serial): type 4 is answered with the status of the
        // player or of the mobile asked about, type 5 with the player's skills.
        case 0x34: {
            if (packet.size() >= 10 && packet[5] == 5) {
                Send(session, skills_.List());
                Note("skills asked");
                return;
            }
            if (packet.size() < 10 || packet[5] != 4)
                return;
            const uint32_t serial = Be32(packet, 6);
            // The distance from the player's serial picks the name: 0 is the player, 1 to 3 are
            // the neighbours. A smaller serial wraps round to a large number and so gets no name.
            // The hits fall by 4 a step, from 25 for the player to 21, 17 and 13.
            const uint32_t n = serial - session.playerSerial;
            const std::string name = serial == session.playerSerial ? session.character
                                     : n >= 1 && n <= 3             ? kNeighbourNames[n - 1]
                                                                    : "";
            Send(session, MobileStatus(serial, name, static_cast<uint16_t>(25 - 4 * n), 25));
            Note("status of 0x%08X", serial);
            return;
        }
        case 0x3A:
            if (const std::string lock = skills_.OnLockPacket(packet); !lock.empty())
                Note("%s", lock.c_str());
            return;
        // A text command (0x12: type, text): skills used by their number are noted as such, and
        // every command as a staff command.
        case 0x12:
            if (packet.size() > 4 && packet[3] == 0x24)
                Note("use skill \"%s\"", FieldText(packet, 4, packet.size()).c_str());
            OnStaffCommand(packet);
            return;
        case 0xB3:
        case 0xB5:
        case 0xB6:
            OnChatPacket(session, packet);
            return;
        case 0x6C:
            // The party gets the first look at a chosen target; one it does not want is noted.
            if (!OnPartyTarget(session, packet))
                Note("target 0x%08X", Be32(packet, 7));
            return;
        // A rename (serial, 30-byte name) is noted.
        case 0x75:
            if (packet.size() >= 35) {
                lastRename_ = FieldText(packet, 5, 30);
                Note("rename 0x%08X to \"%s\"", Be32(packet, 1), lastRename_.c_str());
            }
            return;
        // An attack: the fight costs the defender, whose hits (0xA1) drop to 10 of 25.
        case 0x05:
            if (packet.size() >= 5) {
                Send(session,
                     PacketBuilder(0xA1, false).U32(Be32(packet, 1)).U16(25).U16(10).Take());
                Note("attack 0x%08X", Be32(packet, 1));
            }
            return;
        // The client's reports after the login confirm, noted on standard output.
        case 0xBD:
            std::printf("qm-testshard: client version %s\n",
                        FieldText(packet, 3, packet.size()).c_str());
            std::fflush(stdout);
            return;
        case 0xD6:
            OnPropertyRequest(session, packet);
            return;
        case 0xBF:
            // Packets with this id differ by the number in bytes 3 and 4. The party's are taken
            // out first; 0x10 asks for properties and 0x05 reports the screen size, while the
            // others pass without a note.
            if (OnPartyPacket(session, packet))
                return;
            if (packet.size() >= 5 && packet[3] == 0x00 && packet[4] == 0x10)
                OnPropertyRequest(session, packet);
            if (packet.size() >= 5 && packet[3] == 0x00 && packet[4] == 0x05) {
                std::printf("qm-testshard: screen size report\n");
                std::fflush(stdout);
            }
            return;
        // The settings handed over at a log-out: confirmed at once.
        case 0xD1:
            Send(session, Packet{0xD1, 0x01});
            return;
        case 0x01:
            // The client leaves: the connection is closed and the session ends, which stops
            // RunSession's loop right after this packet.
            session.server->CloseClient(session.client);
            session.stage = Session::Stage::Done;
            return;
        default:
            Note("unhandled packet 0x%02X (%zu bytes) in the world", unsigned{packet[0]},
                 packet.size());
            return;
    }
}

}  // namespace testshard
