// Reads arbitrary bytes as a macro file (a server may send the macro file): with the first byte
// odd the bytes after it up to the byte count of the second byte times 4 are keynames.txt, else
// the system's own key names are used. The macros read are written back and read again, which
// must give the same file under the system's names, and then each macro runs outside the world
// through the macro player. Last the list is carried into the options window's macro page, each
// macro shown in turn and drawn: the page's copy must hold every macro as it was read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "gump_fuzz_screen.h"
#include "platform/scan_codes.h"
#include "solid_gump_files.h"
#include "solid_unicode_font.h"
#include "windows/character/options/macro_cmd_gump.h"
#include "windows/character/options/macro_list_gump.h"
#include "windows/character/options/macro_page_state.h"
#include "windows/character/options/options_gump.h"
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

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool SameMacro(const MacroEntry& a, const MacroEntry& b) {
    if (a.virtualKey != b.virtualKey || a.keyData != b.keyData || a.ctrl != b.ctrl ||
        a.alt != b.alt || a.shift != b.shift || a.actionCount != b.actionCount) {
        return false;
    }
    for (size_t i = 0; i < a.actions.size(); ++i) {
        const MacroAction &x = a.actions[i], &y = b.actions[i];
        if (x.action != y.action || x.number != y.number || x.text != y.text) {
            return false;
        }
    }
    return true;
}

// The macro page over the list in place: every macro shown (Next) and drawn; the copy is the
// list, and each shows its commands and, below ten, one empty line.
void ShowOnMacroPage(const std::vector<std::unique_ptr<MacroEntry>>& macros) {
    auto* window = new COptionsGump(nullptr);
    window->Link(nullptr);
    window->SelectPage(kOptionsMacroPage);
    const MacroPage& page = *window->macroPage;
    Check(page.macros.size() == std::max<size_t>(macros.size(), 1));
    for (size_t i = 0; i < macros.size(); ++i) {
        Check(SameMacro(*page.macros[i], *macros[i]));
    }
    for (size_t i = 0; i < page.macros.size() && i < 12; ++i) {
        Check(page.current == static_cast<int32_t>(i));
        const int32_t count = std::clamp(page.Current()->actionCount, 0, kMaxMacroActions);
        const size_t lines = page.commands->Lines().size();
        Check(lines == static_cast<size_t>(count + (count < kMaxMacroActions ? 1 : 0)));
        gumpfuzz::DrawFrame();
        window->OnButton(13);
    }
    delete window;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path dir = fuzzfont::StartWithFonts("qmfuzz-macros-");
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            fuzzgump::WriteFile(dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    std::vector<fuzzgump::SolidGump> arts;
    for (uint32_t piece = 0; piece < 9; ++piece) {
        arts.push_back({2600 + piece, 64, 64, 0x0842});
        arts.push_back({3000 + piece, 4, 4, 0x0421});
    }
    for (uint32_t id :
         {2151u, 2153u, 2435u, 2436u, 2437u, 2438u, 2443u, 2445u, 2446u, 2485u, 2486u, 2489u}) {
        arts.push_back({id, 40, 18, static_cast<uint16_t>(id)});
    }
    for (uint32_t id = 2460; id <= 2471; ++id) {
        arts.push_back({id, 40, 18, static_cast<uint16_t>(id)});
    }
    fuzzgump::WriteSolidGumps(dir, arts);
    OpenDataFiles();
    gumpfuzz::InitScreen();
    return 0;
}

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
    SetMacroList(again.empty() ? nullptr : again.front().get());
    ShowOnMacroPage(again);
    SetMacroList(nullptr);
    FreeKeyNames();
    return 0;
}
