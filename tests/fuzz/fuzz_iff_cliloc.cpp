// Damaged IFF and cliloc files: the string-table reader, a whole-file IFF walk and the cliloc
// table with its token filling must stay inside the bytes they are given.
#include <cstddef>
#include <cstdint>
#include <span>

#include "app/language/cliloc.h"
#include "app/language/iff_reader.h"
#include "app/language/string_table.h"

namespace {

void Walk(CIffReader& r, int depth) {
    while (!r.AtEnd() && r.PeekTag() != 0 && depth < 200) {
        if (r.IsForm(0)) {
            r.EnterForm(0);
            Walk(r, depth + 1);
            r.ExitForm(0);
        } else if (r.EnterChunk(r.PeekTag())) {
            r.ReadString();
            r.ReadU32(true);
            r.ExitChunk(0, true);
        } else {
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    CStringTable table;
    table.LoadBytes(bytes);
    for (uint32_t i = 0; i < table.GetCount() && i < 64; ++i)
        table.GetString(i);
    int32_t index;
    table.FindByTime(5, index);

    CIffReader r(bytes);
    if (r.EnterForm(0))
        Walk(r, 0);

    CClilocTable& clilocs = ClilocTable();
    clilocs.Free();
    clilocs.LoadBytes(bytes);
    std::u16string arguments = u"#1000000\tx\t#500000";
    for (uint32_t id : {0u, 1u, 500000u, 1000000u}) {
        std::u16string text = ClilocText(id, true);
        FormatClilocArgs(text, arguments, id);
    }
    clilocs.Free();
    return 0;
}
