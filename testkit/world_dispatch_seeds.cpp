/*
 * Builds the named starting inputs for fuzzing the world packet dispatch. WorldDispatchSeeds first
 * sets up a few field sets that several packets share, then lists each seed as a name and the
 * bytes from a packet writer, and last appends the seeds from CursorAndStatusSeeds. Seeds that
 * need more than one packet pass through Join, which lays packets end to end as they would arrive
 * in a stream. Most packets name the serials from the header, so they act on objects the target's
 * world holds.
 */
#include "testkit/world_dispatch_seeds.h"

#include <cstdio>

#include "testkit/effect_packet_writer.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/login_packet_writer.h"
#include "testkit/small_packet_writer.h"
#include "testkit/status_flag_packet_writer.h"
#include "testkit/world_packet_writer.h"

namespace testkit {

namespace {

// Adds no separator or length between packets, so the reader must find each boundary from the
// packets themselves. The order given is the order of arrival, which matters for seeds where a
// later packet relies on the state left by an earlier one.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> packets) {
    std::vector<uint8_t> out;
    for (const auto& p : packets) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

}  // namespace

// Every call builds the whole list anew and returns it by value, so a caller may change its copy
// freely. The order is fixed: the seeds listed here, then those of CursorAndStatusSeeds.
std::vector<std::pair<std::string, std::vector<uint8_t>>> WorldDispatchSeeds() {
    // Shared by the d3-mobile, 77-move and d2-move seeds, so a change here alters all three. It
    // uses the serial of a mobile the target's world already has, which makes these packets
    // updates and not arrivals.
    const MobileFields mobile{kSeedMobile, 0x190, 1003, 1002, 0, 3, 0x21, 0, 3};
    // Serial 0x300 is not among the header's constants, so 78-mobile brings in a mobile beyond the
    // named ones. The same serial appears in the hostile and party lists below.
    const MobileFields newcomer{0x300, 0x191, 1004, 1001, 5, 0x84, 0x8021, 0x40, 6};
    // One set of fields goes out under the three effect ids 0x70, 0xC0 and 0xC7, and again inside
    // the 7b-sequence run, so the forms can be compared on equal input.
    const EffectFields effect{
        0,    kSeedMobile, kSeedPlayer,         0x36D4,      1002, 1002, 0, 1000,
        1000, 0,           {10, 1, 0, 0, 0, 0}, {0x26, 0x02}};
    // Pairs a named mobile with 0x300, so the list packet has more than one entry to walk.
    const uint32_t hostiles[] = {kSeedMobile, 0x300};
    // The raw payload of the d0-file seed, handed to the packet writer as it stands.
    const uint8_t file[] = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    const uint32_t party[] = {kSeedPlayer, kSeedMobile, 0x300};
    // The party list above without kSeedMobile, the member that bf-06-party-left removes. The two
    // arrays must stay in step: the removed serial belongs in the first and not in the second.
    const uint32_t partyLeft[] = {kSeedPlayer, 0x300};
    // Sent unchanged under both 0x16 and 0x17. The second numbers cover one, zero and a larger
    // value.
    const std::pair<uint16_t, uint8_t> flags[] = {{1, 1}, {2, 0}, {3, 7}};
    // Two pairs, so that bf-18-diffs repeats its entry. The bf-11-diffs seed sends the same four
    // numbers as plain arguments.
    const std::pair<uint32_t, uint32_t> diffs[] = {{1, 2}, {3, 4}};
    // The book's serial is kSeedBook.
    const uint8_t book[] = {0, 1, 0x40, 0, 0, 0x02, 0, 0, 0, 1, 0xFF, 0x0F, 0, 0, 0, 0, 0, 0x80};
    // The body for sub-command 0x25 only. GeneralInfoPacket is given the sub-command number
    // separately, as it is for the menu and book arrays.
    const uint8_t icon[] = {0, 5, 1};
    const uint8_t menu[] = {0, 1, 0, 0, 2, 0, 1, 0, 3, 0, 1, 0, 0x20, 0x04, 0x21};
    // One record holding three number and text entries, so the reader has to step over strings of
    // different lengths to reach the end.
    const TransferRecordFields transfer{
        187, 7, {{42, {{1000001, u"a sword"}, {0, u""}, {1000002, u"500"}}, std::nullopt}}, {}};
    // A name starts with the hex id of the seed's first packet, and for 0xBF the sub-command
    // follows. Names become file names, so each must be unique. New items use serials from
    // 0x40000030 up, clear of the header's constants. In 3c-player-serial the refused record comes
    // first, with an ordinary one behind it. In 20-seam-walk-corpse the player starts at x 5119,
    // the last column before the wrap, so a single step crosses it.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"1a-item", WorldItemPacket({0x40000030, 0x0EED, 1, 500, 1001, 999, 1, 3, 0x35, 0x20})},
        {"78-mobile", MobileIncomingPacket(
                          newcomer, {{0x40000031, 0x1415, 5, 0x22}, {0x40000032, 0x0E75, 21, {}}})},
        {"d3-mobile", MobileIncomingPacket(mobile, {{0x40000033, 0x1F03, 22, {}}}, true)},
        {"77-move", MobileMovingPacket(mobile)},
        {"d2-move", MobileMovingPacket(mobile, true)},
        {"1d-delete", DeleteObjectPacket(kSeedBox)},
        {"2e-worn", WornItemPacket(0x40000034, 0x1515, 0, 5, kSeedMobile, 0x44)},
        {"89-corpse", CorpseEquipmentPacket(kSeedCorpse, {{1, 0x40000035}, {25, 0x40000036}})},
        {"25-contained", ContainerItemPacket({0x40000037, 0x0F3F, 0, 2, 30, 40, kSeedBox, 0})},
        {"3c-contents", ContainerContentsPacket({{0x40000038, 0x0F3F, 0, 1, 5, 5, kSeedBox, 0},
                                                 {0x40000039, 0x0F40, 0, 3, 6, 6, kSeedBox, 0}})},
        // Records carrying the player's serial, which the client refuses.
        {"25-player-serial", ContainerItemPacket({kSeedPlayer, 0x0F3F, 0, 1, 5, 5, kSeedBox, 0})},
        {"3c-player-serial",
         ContainerContentsPacket({{kSeedPlayer, 0x0F3F, 0, 1, 5, 5, kSeedBox, 0},
                                  {0x40000039, 0x0F3F, 0, 1, 6, 6, kSeedBox, 0}})},
        {"24-open", OpenContainerPacket(kSeedBox, 0x3C)},
        {"24-spellbook", OpenContainerPacket(kSeedBook, 0xFFFF)},
        {"24-radar-close", OpenContainerPacket(0, 5010)},
        {"4e-light", PersonalLightPacket(kSeedPlayer, 5)},
        {"54-sound", SoundPacket(1, 0x0041, 1001, 1001, 0)},
        {"5b-time", GameTimePacket(12, 30, 5)},
        {"65-weather", WeatherPacket(1, 40, 10)},
        {"6d-music", MusicPacket(0x1005)},
        {"6e-animation", AnimationPacket(kSeedMobile, 12, 5, 1, 0, 0, 2)},
        {"70-effect", EffectPacket(0x70, effect)},
        {"c0-effect", EffectPacket(0xC0, effect)},
        {"c7-effect", EffectPacket(0xC7, effect)},
        {"7b-sequence",
         Join({SequencePacket(0), EffectPacket(0x70, effect), SoundPacket(1, 0x0041, 1001, 1001, 0),
               AnimationPacket(kSeedMobile, 12, 5, 1, 0, 0, 2), SequencePacket(2)})},
        {"0b-damage", DamagePacket(kSeedMobile, 12)},
        {"97-move-player", MovePlayerPacket(2)},
        {"a5-url", OpenUrlPacket("https://example.org/news")},
        {"a6-tip", TipWindowPacket(0, 3, "A tip\rof two lines")},
        {"aa-combatant", CombatantPacket(kSeedMobile)},
        {"af-death", DeathAnimationPacket(kSeedMobile, kSeedCorpse, 0)},
        {"af-player-death", DeathAnimationPacket(kSeedPlayer, kSeedCorpse, 0)},
        {"b7-help", ObjectHelpPacket(kSeedBox, u"A box")},
        {"ba-pointer", PointerArrowPacket(1, 1200, 900)},
        {"bb-ignored", IgnoredTwoWordPacket(1, 2)},
        {"bc-season", SeasonPacket(3, 1)},
        {"bd-version", ClientVersionRequestPacket()},
        {"be-version", VersionQueryPacket(0x01020304)},
        {"c8-range", UpdateRangePacket(12)},
        {"c9-ignored", IgnoredByteWordPacket(0xC9, 1, 2)},
        {"ca-ignored", IgnoredByteWordPacket(0xCA, 1, 2)},
        {"d0-file", ConfigFilePacket(1, file)},
        {"d1-logout", LogoutOkPacket()},
        {"de-hostiles", MobileSerialListPacket(hostiles)},
        {"bf-01-walk-keys", FastWalkKeysPacket({1, 2, 3, 4, 5})},
        {"bf-02-walk-key", AddFastWalkKeyPacket(6)},
        {"bf-03-help-mail", HelpMailPacket("gm@example.org", "Staff", "Re: help", "Body text")},
        {"bf-04-close-gump", CloseGenericGumpPacket(7, 1)},
        {"bf-06-party-list", PartyMemberListPacket(party)},
        {"bf-06-party-left", PartyMemberRemovedPacket(kSeedMobile, partyLeft)},
        {"bf-06-party-message", PartyMessagePacket(4, kSeedMobile, u"Hello party")},
        {"bf-06-party-invite", PartyInvitationPacket(kSeedMobile)},
        {"bf-08-facet", FacetChangePacket(1)},
        {"bf-10-item-info",
         ItemInfoPacket({kSeedBox, 1020000, {{1060000, 5}, {1060001, 9}}, "Ann", false, false})},
        {"bf-10-revision", ItemRevisionPacket(kSeedBox, 3)},
        {"bf-11-diffs", TwoFacetDiffPacket(1, 2, 3, 4)},
        {"bf-14-context-menu", GeneralInfoPacket(0x14, menu)},
        {"bf-16-close-window", CloseWindowPacket(2, kSeedMobile)},
        {"bf-18-diffs", FacetDiffPacket(diffs)},
        {"bf-19-status", ExtendedStatusPacket({5, kSeedMobile, 1, 0x24, 1, 12, 3})},
        {"bf-1b-spellbook", GeneralInfoPacket(0x1B, book)},
        {"bf-1d-house", HouseRevisionPacket(kSeedBox, 2)},
        {"bf-20-house-design", HouseDesignActionPacket(kSeedBox, 3, 0x66, 1, -1, 0)},
        {"bf-21-clear-ability", ClearAbilityPacket()},
        {"bf-22-damage", DamageNumberPacket(kSeedMobile, 17)},
        {"bf-25-spell-icon", GeneralInfoPacket(0x25, icon)},
        {"bf-26-speed", SpeedModePacket(1)},
        {"bf-2a-race", RaceChangePacket(1, 2)},
        {"bf-2b-animation", TypedAnimationPacket(static_cast<uint16_t>(kSeedMobile), 6, 2)},
        {"16-flags", StatusFlagsPacket(0x16, kSeedMobile, flags)},
        {"17-flags", StatusFlagsPacket(0x17, kSeedMobile, flags)},
        {"90-course", CourseMapPacket(kSeedMap, 5021, {0, 0, 400, 400}, 200, 200)},
        {"c4-mark", MarkedObjectPacket(kSeedMobile, 1)},
        {"c4-mark-all", MarkedObjectPacket(0xFFFFFFFF, 0)},
        {"db-transfer", TransferRecordPacket(transfer)},
        {"dc-revision", ObjectRevisionPacket(kSeedBox, 4)},
        // The player at the west side of facet 0's seam (it wraps at x 5120) beside a corpse,
        // then the server's step east across it: the world shifts by the wrap width.
        {"20-seam-walk-corpse",
         Join({PlayerUpdatePacket(kSeedPlayer, 0x190, 0, 0, 5119, 1000, 2, 0),
               WorldItemPacket({0x40000040, 0x2006, std::nullopt, 400, 5118, 1001, 4, 0,
                                std::nullopt, std::nullopt}),
               MovePlayerPacket(2)})},
        // With the land and statics of the world loaded: a season, a facet and back, a step.
        {"bc-season-facet-statics",
         Join({SeasonPacket(2, 1), FacetChangePacket(1), FacetChangePacket(0), MovePlayerPacket(4),
               MovePlayerPacket(4), SeasonPacket(0, 0)})},
    };
    for (auto& seed : CursorAndStatusSeeds()) {
        // The list being walked is a temporary that lives until the loop ends, so its names and
        // byte vectors can be moved out instead of copied.
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

}  // namespace testkit
