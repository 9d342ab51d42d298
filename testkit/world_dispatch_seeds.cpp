#include "testkit/world_dispatch_seeds.h"

#include <cstdio>

#include "testkit/effect_packet_writer.h"
#include "testkit/small_packet_writer.h"
#include "testkit/world_packet_writer.h"

namespace testkit {

namespace {

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> packets) {
    std::vector<uint8_t> out;
    for (const auto& p : packets) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> WorldDispatchSeeds() {
    const MobileFields mobile{kSeedMobile, 0x190, 1003, 1002, 0, 3, 0x21, 0, 3};
    const MobileFields newcomer{0x300, 0x191, 1004, 1001, 5, 0x84, 0x8021, 0x40, 6};
    const EffectFields effect{
        0,    kSeedMobile, kSeedPlayer,         0x36D4,      1002, 1002, 0, 1000,
        1000, 0,           {10, 1, 0, 0, 0, 0}, {0x26, 0x02}};
    const uint32_t hostiles[] = {kSeedMobile, 0x300};
    const uint8_t file[] = {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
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
    };
    for (auto& seed : CursorAndStatusSeeds()) {
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

}  // namespace testkit
