#include "tools/mkdata/menubar.h"

#include <cstdint>

#include "testkit/cliloc_writer.h"

namespace mkdata {

void AddMenuBarTexts(testkit::ClilocWriter& cliloc) {
    struct Label {
        uint32_t id;
        const char* text;
    };
    // Radar, own paperdoll, backpack, journal, skills, chat and help request.
    static constexpr Label kLabels[] = {
        {3000430, "Map"},    {3001020, "Paperdoll"}, {3000431, "Inventory"}, {3000129, "Journal"},
        {3000130, "Skills"}, {3000131, "Chat"},      {3000134, "Help"},
    };
    for (const Label& label : kLabels)
        cliloc.Add(label.id, label.text);
}

}  // namespace mkdata
