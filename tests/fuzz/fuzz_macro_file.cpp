// Reads arbitrary bytes as a macro file (a server may send the macro file): with the first byte
// odd the bytes after it up to the byte count of the second byte times 4 are keynames.txt, else
// the system's own key names are used. The macros read are written back and read again, which
// must give the same file under the system's names, and then each macro runs outside the world
// through the macro player.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/scan_codes.h"
#include "world/actions/macro_file.h"
#include "world/actions/spells.h"
#include "world/objects/world_packets.h"

namespace {

std::string SystemKeyNames() {
    std::string names;
    for (uint32_t scan = 0; scan < platform::kBaseScanCodeCount; ++scan) {
        names += platform::KeyNameFromKeyData(scan << 16) + "\r\n";
    }
    return names;
}

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        InitSpellTable();
        SetWorldPacketSender([](std::span<const uint8_t>) {});
        return true;
    }();
    (void)ready;
    if (size < 2) {
        return 0;
    }
    std::span<const uint8_t> rest(data + 2, size - 2);
    const bool ownNames = (data[0] & 1) != 0;
    if (ownNames) {
        const size_t names = std::min<size_t>(rest.size(), size_t{data[1]} * 4);
        SetKeyNames(rest.first(names));
        rest = rest.subspan(names);
    } else {
        static const std::string system = SystemKeyNames();
        SetKeyNames(Bytes(system));
    }
    const auto macros = ParseMacroFile(rest);
    const std::string written = FormatMacroFile(macros.empty() ? nullptr : macros.front().get());
    const auto again = ParseMacroFile(Bytes(written));
    const std::string rewritten = FormatMacroFile(again.empty() ? nullptr : again.front().get());
    if (!ownNames && rewritten != written) {
        std::abort();
    }
    SetMacroList(again.empty() ? nullptr : again.front().get());
    for (size_t i = 0; i < again.size() && i < 8; ++i) {
        StartMacro(static_cast<int32_t>(i));
        for (int32_t pass = 0; pass < 40 && IsMacroRunning(); ++pass) {
            StepMacroPlayer();
        }
        ResetMacroPlayer();
        SetMacroList(again.front().get());
    }
    ResetMacroPlayer();
    FreeKeyNames();
    return 0;
}
