// The test shard: on 127.0.0.1 a login server and two game servers (the shards "Velmaren" and
// "Orrin") speaking the game protocol over the loopback server's stream layers, a UDP echo for
// the client's pings, accounts from a small file (or any account when open), up to six
// characters per account (a create request adds one and enters the world with it), and a world on
// the demo facet where walk requests are answered by the shard's own walkability check and speech
// comes back over the speaker's head; items on the ground can be used, lifted and dropped
// elsewhere. Scripted scenarios make it refuse, drop the connection, send garbage, huge lengths or
// stall; commands do the same to players in the world. What the players send in the world is
// noted on standard output, one "qm-testshard: " line each.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/udp_socket.h"
#include "testkit/loopback_server.h"
#include "tools/testshard/shard_board.h"
#include "tools/testshard/shard_containers.h"
#include "tools/testshard/shard_house.h"
#include "tools/testshard/shard_mahjong.h"
#include "tools/testshard/shard_maps.h"
#include "tools/testshard/shard_packets.h"
#include "tools/testshard/shard_skills.h"
#include "tools/testshard/shard_trade.h"
#include "tools/testshard/shard_vendor.h"
#include "tools/testshard/shard_world.h"

namespace testshard {

// The mobiles the shard stands beside the player, named by their place after its serial (the
// woman, the horse and the hound), in every answer that names them.
inline constexpr const char* kNeighbourNames[] = {"Ann", "Rex", "a wisp"};

// What the shard does instead of the normal login.
enum class Scenario {
    None,
    Deny,             // 0x82 with `scenarioValue` for the account login
    EmptyList,        // a server list without rows
    GameError,        // 0x53 with `scenarioValue` for the game login
    DropAfterLogin,   // closes after the account login
    DropAfterSelect,  // closes after the server choice
    DropAfterGame,    // the game server closes after the game login
    DropAfterPlay,    // the game server closes after the play request
    Garbage,          // bytes of no packet after the account login, then a close
    HugeLength,       // a server list claiming 65535 bytes, then nothing
    Stall,            // half a server list, then nothing
    DeleteRefused,    // 0x85 with `scenarioValue` for a character delete
    PlayError,        // 0x53 with `scenarioValue` for the play request
};

struct Account {
    std::string password;
    std::vector<std::string> characters;
    // Set when deletions left no character (an empty list otherwise means the two defaults).
    bool emptied = false;
};

struct ShardOptions {
    uint16_t loginPort = 2593;  // 0: any free port
    uint32_t gameAddress = testkit::LoopbackServer::kAddress;
    bool ping = true;
    uint16_t pingPort = 12000;  // 0: any free port
    std::filesystem::path dataDir;
    bool open = false;
    std::map<std::string, Account> accounts;
    Scenario scenario = Scenario::None;
    uint8_t scenarioValue = 0;
    testkit::MirrorKeys keys{};
};

// The constants the shard keys its layers with unless told otherwise, and the client
// configuration lines that make a client use them.
testkit::MirrorKeys DefaultShardKeys();
std::string ClientConfigLines(const testkit::MirrorKeys& keys, uint16_t loginPort);

// "name:password[:character,character...]" lines; '#' starts a comment. False with a message
// for a line of another form.
bool ParseAccounts(const std::string& text, std::map<std::string, Account>& out,
                   std::string& error);
Scenario ParseScenario(const std::string& name, uint8_t& value, bool& ok);

class TestShard {
public:
    explicit TestShard(ShardOptions options);
    bool Listening() const;
    uint16_t LoginPort() const { return login_->Port(); }
    uint16_t GamePort(size_t shard) const { return games_[shard]->Port(); }
    uint16_t PingPort() const { return ping_.Port(); }
    // Accepts, reads and answers whatever waits; never blocks.
    void Poll();
    // A command for every player in the world: "garbage" (bytes of no packet), "huge-length" (a
    // packet claiming 65535 bytes), "cut" (half a packet, then the connection closed),
    // "stall[:SECONDS]" (half a packet, then nothing for SECONDS, 60 by default, then the rest),
    // "logout" (the server's log-out confirmation), "season:N" (0xBC), "light:N" (0x4F, the
    // overall light level), "buff:TYPE[:SECONDS]" or "unbuff:TYPE" (0xDF, a buff record on the
    // player added or removed), "helpcall" (the staff queue's count and one call), "arrow:X:Y" or
    // "arrow:off" (0xBA). False for another command.
    bool Command(const std::string& command);
    // Walk requests answered and speech lines echoed so far (tests).
    size_t WalksAcknowledged() const { return walksAcknowledged_; }
    size_t WalksRejected() const { return walksRejected_; }
    size_t SpeechEchoed() const { return speechEchoed_; }
    // The fighting style of the last war-mode request (0x72), and how many mahjong boards the
    // client left (0xDA 6).
    std::array<uint8_t, 3> LastFightingStyle() const { return lastFightingStyle_; }
    size_t MahjongBoardsClosed() const { return mahjongBoardsClosed_; }
    // The last name a rename request (0x75) asked for.
    const std::string& LastRename() const { return lastRename_; }
    // The buttons of the pointer arrow's clicks (0xBF 0x07: 0 left, 1 right), in order.
    const std::vector<uint8_t>& ArrowClicks() const { return arrowClicks_; }
    // The characters the account's list shows, created ones included (tests).
    std::vector<std::string> Characters(const std::string& account) const {
        return CharactersOf(account);
    }

private:
    struct Session {
        // Which server and client slot the session runs on.
        testkit::LoopbackServer* server = nullptr;
        size_t client = 0;
        enum class Stage {
            AccountLogin,
            ServerChoice,
            HandedOver,
            GameLogin,
            Characters,
            World,
            Done
        };
        Stage stage = Stage::AccountLogin;
        std::string account;
        size_t shard = 0;
        uint32_t playerSerial = 0;
        Position position;
        uint8_t direction = 0;
        std::string character;
        // The items the shard placed on the ground, where they lie now.
        struct GroundItem {
            uint16_t graphic;
            uint16_t amount;
            Position at;
        };
        std::map<uint32_t, GroundItem> groundItems;
        // The graphics of the clothes mobiles wear, by item serial (a drop into a container takes
        // one off, a wear request puts one on).
        std::map<uint32_t, uint16_t> clothes;
        // The player's containers and what they hold.
        ShardContainers containers;
        // The mahjong table beside the player.
        ShardMahjong mahjong;
        // The vendor and the trading partner beside the player.
        ShardVendor vendor;
        ShardTrade trade;
        // The player's customizable house.
        ShardHouse house;
        // While a stall lasts, what the session is sent waits here with its layers applied.
        bool stalled = false;
        std::chrono::steady_clock::time_point stallEnd;
        std::vector<uint8_t> held;
        // The scripted party: a target is awaited for a new member; the members, leader first.
        bool pickingPartyMember = false;
        std::vector<uint32_t> party;
    };

    void PollLogin();
    void PollGame(size_t shard);
    void PollPing();
    void RunSession(Session& session);
    void OnAccountLogin(Session& session, const Packet& packet);
    void OnServerChoice(Session& session, const Packet& packet);
    bool StartGameLogin(Session& session, bool bothLayers);
    void OnGameLogin(Session& session, const Packet& packet);
    void OnPlay(Session& session, const Packet& packet);
    void OnCreate(Session& session, const Packet& packet);
    void OnDelete(Session& session, const Packet& packet);
    void OnWorldPacket(Session& session, const Packet& packet);
    void EnterWorld(Session& session);
    bool CheckAccount(const std::string& name, const std::string& password) const;
    std::vector<std::string> CharactersOf(const std::string& account) const;
    void Send(Session& session, const Packet& packet);
    void OnItemPacket(Session& session, const Packet& packet);
    // A use of the player or of the woman beside it opens her paperdoll dressed (0x88 and the
    // worn items); a wear request (0x13) for a worn item or one in a container is answered with
    // the worn item. False for other uses.
    bool OnPaperdollPacket(Session& session, const Packet& packet);
    // The book on the ground: its pages asked for and written (0x66).
    void OnBookPacket(Session& session, const Packet& packet);
    // Profiles (0xB8): the player's and the woman's answered; the player's update stored.
    void OnProfilePacket(Session& session, const Packet& packet);
    // The conference service and object help: 0xB5 opens the chat with a conference and a
    // scripted member who echoes the player's lines; 0xB6 is answered with the object's help.
    void OnChatPacket(Session& session, const Packet& packet);
    // The staff side: a call with the queue count sent on command, text commands (0x12) noted.
    void SendHelpCall(Session& session, const char* shardName);
    void OnStaffCommand(const Packet& packet);
    // The scripted party (shard_party.cpp): its requests, and the target that picks Ann; false
    // when the packet is none of them.
    bool OnPartyPacket(Session& session, const Packet& packet);
    bool OnPartyTarget(Session& session, const Packet& packet);
    // The menubar's requests (own paperdoll, backpack, skills, help); true when nothing else
    // is to be done with the packet.
    bool AnswerMenuBar(Session& session, const Packet& packet);
    void PlaceItem(Session& session, uint32_t serial, uint16_t graphic, uint16_t amount,
                   Position at);
    // The spellbooks in the backpack (shard_spellbooks.cpp): the backpack's entries for them,
    // a book's window and spells sent, and the packets that open them or cast (false for
    // others).
    static std::vector<ContainedItem> SpellbooksInBackpack(uint32_t backpack);
    void OpenSpellbook(Session& session, uint32_t serial);
    bool OnSpellbookPacket(Session& session, const Packet& packet);
    // The containers (test_shard_containers.cpp): opened on use or by saying "bank", drops into
    // them (and out of them onto the ground), and the property lists with their revisions on the
    // first shard.
    bool OpenContainerOnUse(Session& session, uint32_t serial);
    // False when the drop is none of the containers' business.
    bool DropWithContainers(Session& session, uint32_t serial, const Position& to,
                            uint32_t container);
    void AnnounceRevision(Session& session, uint32_t serial);
    // The container's and its contents' revisions.
    void AnnounceRevisions(Session& session, uint32_t container);
    void OnPropertyRequest(Session& session, const Packet& packet);
    // The mahjong table (shard_mahjong_session.cpp): its use opens the board; 0xDA requests.
    bool OpenMahjongTable(Session& session, uint32_t serial);
    void OnMahjongPacket(Session& session, const Packet& packet);
    // The vendor and the trading partner (shard_trading_session.cpp): both placed beside the
    // player; their cues in speech, buy and sell requests, trade messages and drops on the
    // partner (false for what is none of theirs).
    void SeatTraders(Session& session);
    bool OnTradingSpeech(Session& session, const std::string& text);
    bool OnTradingPacket(Session& session, const Packet& packet);
    bool DropOnTrader(Session& session, uint32_t serial, uint32_t container);
    // The player's house (shard_house_session.cpp): placed near `at`; its sign's use starts
    // design mode; the designer's commands (0xD7) and design requests (0xBF 0x1E), false for
    // other packets.
    void PlaceHouse(Session& session, Position at);
    void StartHouseDesign(Session& session);
    bool OnHousePacket(Session& session, const Packet& packet);
    void Misbehave(Session& session, const std::string& what, int seconds);
    // Name requests, war mode, attacks and pointer-arrow clicks (shard_overlays.cpp); false for
    // others.
    bool OnOverlayPacket(Session& session, const Packet& packet);
    // "arrow:X:Y" shows the pointer arrow toward the tile, "arrow:off" hides it.
    bool OverlayCommand(const std::string& command);
    void EndStalls();

    ShardOptions options_;
    ShardWorld world_;
    std::unique_ptr<testkit::LoopbackServer> login_;
    std::vector<std::unique_ptr<testkit::LoopbackServer>> games_;
    platform::UdpSocket ping_;
    std::vector<Session> sessions_;
    std::map<uint32_t, std::string> keys_;  // hand-over key -> account
    uint32_t nextKey_ = 0x51A2B3C4;
    uint32_t nextSerial_ = 0x1000;
    // A character keeps its serial (and so its backpack's) from one login to the next.
    std::map<std::string, uint32_t> characterSerials_;
    size_t walksAcknowledged_ = 0;
    size_t walksRejected_ = 0;
    size_t speechEchoed_ = 0;
    std::string lastRename_;
    std::vector<uint8_t> arrowClicks_;
    std::array<uint8_t, 3> lastFightingStyle_{};
    size_t mahjongBoardsClosed_ = 0;
    // The pages of the writable book on the ground, kept across sessions.
    std::map<uint16_t, std::vector<std::string>> bookPages_{{1, {"The harbour log."}}};
    ShardSkills skills_;
    // The course map's pins, kept across sessions.
    ShardCourseMap courseMap_;
    // The bulletin board's messages, kept across sessions.
    ShardBoard board_;
    // The player's profile text, kept across sessions.
    std::u16string playerProfile_ = u"Lights the lamps along the quay.";
};

}  // namespace testshard
