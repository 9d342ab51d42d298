// The desktop tests' world: the gump framework over the world fixture, a player carrying a
// backpack with a bag and a spellbook in it, a game connection to a loopback server (saving and
// reopening need one), the character's names for its file, and the world's requests captured.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "app/settings/char_data.h"
#include "testkit/loopback_server.h"
#include "tests/world/view/view_fixture.h"

class CItem;

namespace desktop_test {

using view_test::Bytes;

inline constexpr uint32_t kBackpack = 0x40000021;
inline constexpr uint32_t kBag = 0x40000022;
inline constexpr uint32_t kBook = 0x40000023;
inline constexpr uint32_t kOnFloor = 0x40000024;
// The spell whose icon art the data set holds.
inline constexpr int32_t kIconSpell = 4;
// The container art: 180 by 220.
inline constexpr uint16_t kContainerArt = 9;

class DesktopTest : public view_test::ViewTest {
protected:
    DesktopTest();
    ~DesktopTest() override;

    // Feeds the server's open-container message for the serial.
    static void OpenContainer(uint32_t serial, uint16_t gumpId = kContainerArt);
    // The server's contents of the backpack: the bag and the spellbook (a closed window's
    // contents are forgotten).
    static void FillBackpack();
    // The window of the object, or null.
    static CGump* WindowOf(uint32_t serial);
    // The character's file below the user directory, and its bytes (none when missing).
    static std::filesystem::path CharacterFile();
    static std::optional<Bytes> ReadFile(const std::filesystem::path& path);
    // A file in the data set (the default desktop).
    void WriteDataFile(const char* name, const Bytes& bytes);
    // The requests of one id sent since the last clear.
    std::vector<Bytes> Sent(uint8_t id) const { return SentWithId(id); }

    CItem* backpack = nullptr;

private:
    std::tuple<CharDataHues, uint16_t, uint16_t> savedHues_;
    std::unique_ptr<testkit::LoopbackServer> server_;
};

}  // namespace desktop_test
