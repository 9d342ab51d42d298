// The world dispatch fuzz seeds of the target cursor requests, the pickers and prompts, the
// mobile status and skills, and the player's windows, aimed at the fuzz target's world.
#include "testkit/cursor_picker_packet_writer.h"
#include "testkit/mobile_window_packet_writer.h"
#include "testkit/world_dispatch_seeds.h"

namespace testkit {

namespace {

// Puts whole packets end to end in argument order, so one seed can carry a sequence in which a
// later packet meets the state left by an earlier one.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> packets) {
    std::vector<uint8_t> out;
    for (const auto& p : packets) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Fills the same values for every version, so the status seeds differ only in serial and version.
// Hits are below their maximum (40 of 50), while stamina and mana are full.
MobileStatus Status(uint32_t serial, uint8_t version) {
    MobileStatus s;
    s.serial = serial;
    s.name = "Seed";
    s.hits = 40;
    s.maxHits = 50;
    s.nameChange = 1;
    s.version = version;
    s.strength = 90;
    s.dexterity = 50;
    s.intelligence = 40;
    s.stamina = s.maxStamina = 50;
    s.mana = s.maxMana = 40;
    s.money = 1234;
    s.weight = 100;
    s.maxWeight = 400;
    s.race = 1;
    s.statCap = 225;
    s.followers = 1;
    s.maxFollowers = 5;
    s.extended = {1, 2, 3, 4, 5, 6, 7};
    s.extendedLong = 0x12345678;
    return s;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> CursorAndStatusSeeds() {
    // The two objects differ in hue, x and z, and the second has hue 0.
    const std::vector<ObjListEntry> objects = {{0x0EED, 0x21, 1000, 1000, 0},
                                               {0x0E75, 0, 1001, 1000, 5}};
    // Both menus go through WriteMenuPacket. These entries have graphic 0 and hue 0 with a text,
    // while the items below have real graphics; the second item's text is empty, so its length
    // byte is 0 and nothing follows it.
    const std::vector<MenuEntry> texts = {{0, 0, "First"}, {0, 0, "Second"}};
    const std::vector<MenuEntry> items = {{0x0EED, 0x21, "Gold"}, {0x0E75, 0, ""}};
    // Both skill lists below use these entries and differ only in the first argument, 2 or 3.
    const std::vector<SkillEntryFields> skills = {{1, 500, 450, 0, 1000},
                                                  {55, 1000, 1000, 2, 1200}};
    // Each seed is a name, starting with the packet id in hex, and the packet bytes. The joined
    // ones depend on order: 6c-cancel opens a cursor before the request of kind 3 cancels it, and
    // 56-pins sends its three packets for the same map serial. The name in 98-name has 29
    // characters, so the 30-byte field keeps one zero at its end. Serials come from the shared
    // seed constants, so that packets address objects of the fuzz target's world.
    return {
        {"6c-target", WriteTargetCursorRequest(0, 0x11223344, 1)},
        {"6c-cancel",
         Join({WriteTargetCursorRequest(1, 0x11223344, 2), WriteTargetCursorRequest(0, 0, 3)})},
        {"99-multi", WriteMultiPlacementRequest(1, 0x55667788, 1, 0, 0, 0)},
        {"b4-objlist", WriteObjectListTargetRequest(1, 0x55667788, 1000, 1000, 0, objects)},
        {"7c-text-menu", WriteMenuPacket(kSeedBox, 1, "Choose", texts)},
        {"7c-object-menu", WriteMenuPacket(kSeedBox, 2, "Pick", items)},
        {"95-hue", WriteHuePickerPacket(kSeedBox, 1, 0x0EED)},
        {"98-name", WriteNamePacket(kSeedMobile, "A name of thirty characters!!")},
        {"9a-prompt", WriteAsciiPromptPacket(kSeedBox, 7, 0, "Rename?")},
        {"c2-prompt", WriteUnicodePromptPacket(kSeedBox, 8, 0, u"Name?")},
        {"11-status-player", WriteMobileStatusPacket(Status(kSeedPlayer, 5))},
        {"11-status-mobile", WriteMobileStatusPacket(Status(kSeedMobile, 4))},
        {"11-status-hits", WriteMobileStatusPacket(Status(kSeedMobile, 0))},
        {"3a-update", WriteSkillUpdatePacket(true, {3, 800, 750, 1, 1000})},
        {"3a-list", WriteSkillListPacket(2, skills)},
        {"3a-snapshot", WriteSkillListPacket(3, skills)},
        {"3a-names", WriteSkillNamesPacket({{0, "Alchemy"}, {1, "Anatomy"}})},
        {"15-follow", WriteFollowPacket(0, kSeedMobile)},
        {"30-attack", WriteAttackTargetPacket(kSeedMobile)},
        {"31-followers", WriteFollowersPacket({kSeedMobile, 0x300})},
        {"38-path", WritePathHintPacket(1002, 1002, 0)},
        {"72-war", WriteWarModePacket(1, 0, 0x32, 0)},
        {"73-ping", WritePingReplyPacket(0x73, 1)},
        {"b5-ignored", WritePingReplyPacket(0xB5, 1)},
        {"88-paperdoll", WritePaperdollPacket(kSeedMobile, "Seed the Tester", 3)},
        {"8b-sign", WriteSignPacket(kSeedBox, 100, "Title", "Welcome")},
        {"56-pins",
         Join({WriteMapPinPacket(kSeedMap, 1, 0, 10, 10), WriteMapPinPacket(kSeedMap, 2, 0, 20, 20),
               WriteMapPinPacket(kSeedMap, 7, 1, 0, 0)})},
    };
}

}  // namespace testkit
