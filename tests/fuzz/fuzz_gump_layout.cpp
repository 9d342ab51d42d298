// Outside layouts through the generic gump: the commands build the element tree, it is drawn,
// pressed, released, typed into, hovered, answered and closed. Without data files nothing is
// drawn from art, which leaves the tree, the bounds and the layout arithmetic to the fuzzer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gump/core/gump_system.h"
#include "gump/generic/generic_gump.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    InitGumpSystem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // Lines come from the tail after the first 0x00 byte, split at 0x0A.
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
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
    auto* gump = new CGenericGump(data[0], data[0] / 2, layout, lines, 0x1234, data[0]);
    const GumpFrame& image = gump->Image();
    if (image.width > kMaxGenericGumpImage || image.height > kMaxGenericGumpImage) {
        std::abort();
    }
    const int32_t step = 1 + data[0] % 23;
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
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    return 0;
}
