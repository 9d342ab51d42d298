// Server profile answers (0xB8) of any length into drawn profile windows: the answer's body is
// the input's, its serial the player's or another's, answered once or twice; the own window is
// clicked into editing and given keys of the full 16-bit range, scrolled by the wheel and the
// thumb's report, perhaps resized, drawn, then closed with its update caught. Every text stays
// within 1023 characters (the edited one within 511 once typed into), the scroll within 0 ..
// maximum, and the update holds exactly its count of characters.
//
// Input: flags (bit 0 the player's serial, bit 1 a second answer, bit 2 editing clicks, bit 3
// a resize), the key count k (at most 7), the wheel notches (signed), the thumb's position and
// range (u16 each), the window height's step (u16, with bit 0 of the next byte also
// the packet's length field, full range), k keys (big-endian u16), then
// the answer's body after its serial (the title, then the two texts of big-endian units).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/text/unicode_font.h"
#include "gump_fuzz_screen.h"
#include "net/transport/packet_dispatch.h"
#include "solid_gump_files.h"
#include "solid_unicode_font.h"
#include "windows/character/paperdoll/profile_gump.h"
#include "windows/character/paperdoll/profile_packets.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"

namespace {

constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kOther = 0x00000200;
constexpr size_t kFixed = 10;

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void CheckWindow(const CProfileGump& w) {
    Check(w.title.size() <= kProfileTextMax && w.fixedText.size() <= kProfileTextMax &&
          w.editText.size() <= kProfileTextMax);
    Check(w.scroll >= 0 && w.scroll <= w.maxScroll);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path dir = fuzzfont::StartWithFonts("qmfuzz-profile-");
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            fuzzgump::WriteFile(dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    // The window's strip, its minimized picture, buttons, thumb and dividers. The strip keeps
    // the window's full width in thin ends with narrow middle pieces, so that a redraw (one a
    // key) costs few pixels and the target stays fast.
    const fuzzgump::SolidGump arts[] = {
        {2080, 270, 2, 0x2529}, {2081, 2, 400, 0x2529}, {2082, 2, 400, 0x2529},
        {2083, 270, 2, 0x2529}, {2516, 20, 10, 0x1CE7}, {2093, 14, 14, 0x4210},
        {2094, 24, 8, 0x4631},  {2095, 24, 8, 0x4A52},  {31, 14, 18, 0x5294},
        {92, 16, 4, 0x6318},    {93, 16, 4, 0x6318},    {94, 16, 4, 0x6318},
        {95, 16, 4, 0x6318},    {96, 16, 4, 0x6318},    {97, 16, 4, 0x6318}};
    fuzzgump::WriteSolidGumps(dir, arts);
    OpenDataFiles();
    gumpfuzz::InitScreen();
    InitWorldObjects();
    CreatePlayerMobile();
    g_Player->SetSerial(kPlayer);
    SetWorldPacketSender([](std::span<const uint8_t> p) {
        Check(p.size() >= 12 && p[0] == 0xB8 && p[3] == 1);
        const size_t n = size_t{p[10]} << 8 | p[11];
        Check(n <= kProfileTextMax && p.size() == 12 + 2 * n &&
              (size_t{p[1]} << 8 | p[2]) == p.size());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kFixed) {
        return 0;
    }
    const uint8_t flags = data[0];
    const size_t keyCount = std::min<size_t>(data[1] & 0x07, (size - kFixed) / 2);
    const auto notches = static_cast<int8_t>(data[2]);
    const int32_t position = data[3] << 8 | data[4];
    const int32_t range = data[5] << 8 | data[6];
    const int32_t height = kProfileMinHeight + ((data[7] << 8 | data[8]) % 128);
    const uint8_t* keys = data + kFixed;
    const uint8_t* body = keys + 2 * keyCount;
    const size_t bodySize = size - kFixed - 2 * keyCount;

    // The length field holds the whole packet's size while it fits, or the input's value; the
    // dispatch reads no further than the field and the bytes say.
    const uint32_t serial = flags & 1 ? kPlayer : kOther;
    std::vector<uint8_t> packet{0xB8,
                                0,
                                0,
                                static_cast<uint8_t>(serial >> 24),
                                static_cast<uint8_t>(serial >> 16),
                                static_cast<uint8_t>(serial >> 8),
                                static_cast<uint8_t>(serial)};
    packet.insert(packet.end(), body, body + bodySize);
    const size_t length =
        data[9] & 1 ? size_t{data[7]} << 8 | data[8] : std::min<size_t>(packet.size(), 0xFFFF);
    packet[1] = static_cast<uint8_t>(length >> 8);
    packet[2] = static_cast<uint8_t>(length);
    ProfileAnswer answer;
    if (!ParseProfileAnswer(packet, answer)) {
        FindPacketHandler(0xB8)(packet);
        Check(FindProfileGump(serial) == nullptr);
        return 0;
    }
    const PacketHandler handler = FindPacketHandler(0xB8);
    Check(handler != nullptr);
    handler(packet);
    if (flags & 2) {
        handler(packet);
    }
    CProfileGump* window = FindProfileGump(serial);
    Check(window != nullptr);
    CheckWindow(*window);
    Check(window->editable == ((flags & 1) ? 1 : 0));
    const std::u16string received = window->editText;

    if (flags & 4) {
        window->OnLButtonDown(100, 150);
        window->OnLButtonUp(100, 150);
    }
    for (size_t i = 0; i < keyCount; ++i) {
        const size_t before = window->editTarget->size();
        window->OnKey(static_cast<uint32_t>(keys[2 * i] << 8 | keys[2 * i + 1]));
        const size_t after = window->editTarget->size();
        Check(after <= before || after <= kProfileEditMax);
    }
    if (!window->editable) {
        Check(window->editText == received);
    }
    window->OnMouseWheel(0, 0, notches);
    CheckWindow(*window);
    window->OnScroll(position, range, nullptr);
    CheckWindow(*window);
    if (flags & 8) {
        window->Resize(window->width, height, 0);
        CheckWindow(*window);
    }
    gumpfuzz::DrawFrame();
    delete window;
    return 0;
}
