// Outside layouts through the generic gump: the commands build the element tree at a position
// anywhere in the 32-bit range, the gump is drawn by the real gump frame into a back buffer,
// pressed, released, typed into, hovered, answered, drawn again and closed. Without data files
// nothing is drawn from art, which leaves the tree, the bounds and the layout and screen
// arithmetic to the fuzzer.
//
// Input: one mode byte, the position as two big-endian 32-bit numbers, the layout up to the
// first 0x00 byte, then the lines split at 0x0A.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gump/generic/generic_gump.h"
#include "gump_fuzz_screen.h"

namespace {

constexpr size_t kHeader = 9;

int32_t ReadI32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 |
                                uint32_t{p[3]});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader + 1) {
        return 0;
    }
    const uint8_t mode = data[0];
    const int32_t x = ReadI32(data + 1), y = ReadI32(data + 5);
    const std::string input(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
    const size_t split = input.find('\0');
    const std::string layout = input.substr(0, split);
    std::vector<std::u16string> lines;
    if (split != std::string::npos) {
        std::u16string line;
        for (size_t i = split + 1; i < input.size(); ++i) {
            if (input[i] == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line.push_back(static_cast<unsigned char>(input[i]));
            }
        }
        lines.push_back(line);
    }
    auto* gump = new CGenericGump(x, y, layout, lines, 0x1234, mode);
    const GumpFrame& image = gump->Image();
    if (image.width > kMaxGenericGumpImage || image.height > kMaxGenericGumpImage) {
        std::abort();
    }
    gumpfuzz::DrawFrame();
    const int32_t step = 1 + mode % 23;
    for (int32_t p = 0; p < 120 && GetTopLevelGumps() == gump; p += step) {
        gump->OnMouseMove(p, p / 2);
        gump->OnLButtonDown(p, p / 2);
        gump->HandleCapturedMouseMove(p + 3, p / 2 + 1);
        if (GetTopLevelGumps() != gump) {
            break;
        }
        gump->OnLButtonUp(p, p / 2);
        if (GetTopLevelGumps() != gump) {
            break;
        }
        gump->OnKey(static_cast<uint32_t>('a' + p % 26));
        gump->OnKey(p % 3 ? 8u : 13u);
        gump->GetToolTipString(p, p);
    }
    gumpfuzz::DrawFrame();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    return 0;
}
