// The server's help commands (0xBF sub-command 0x17): open a topic, clear the help alert, place
// the help window, and lock it in place or against a right click.
#include "app/data/byte_reader.h"
#include "chat/help/context_help_gump.h"
#include "chat/help/help_index.h"
#include "gfx/draw/back_buffer.h"
#include "windows/character/bars/menu_bar_gump.h"

namespace {

// The window's x or y for a position 1-9 along one axis: start, centre or end of the game area.
int32_t Place(int32_t step, int32_t room) {
    return step == 0 ? 0 : step == 1 ? room / 2 : room;
}

}  // namespace

void HandleHelpTopicSubcommand(std::span<const uint8_t> fields) {
    ByteReader r(fields);
    const uint8_t command = r.U8();
    if (!r.Ok()) {
        return;
    }
    if (command == 1) {
        const uint32_t topic = r.U32BE();
        const uint8_t open = r.U8();
        if (r.Ok()) {
            HelpIndex::Navigate(static_cast<int32_t>(topic), open != 0);
        }
        return;
    }
    if (command == 2) {
        SetMenuBarHelpAlert(false);
        return;
    }
    CContextHelpGump* window = GetContextHelpGump();
    const uint8_t value = r.U8();
    if (!window || !r.Ok()) {
        return;
    }
    switch (command) {
        case 3:
            if (value >= 1 && value <= 9) {
                const int32_t column = (value - 1) % 3, row = (value - 1) / 3;
                window->x = Place(column, GetScreenWidth() - kContextHelpWidth);
                window->y = Place(row, GetScreenHeight() - kContextHelpHeight);
            }
            window->ClampToScreen();
            window->BringToFront(false);
            break;
        case 4:
            window->movable = value == 0 ? 1 : 0;
            break;
        case 5:
            window->keepOnRightClick = value != 0 ? 1 : 0;
            break;
        default:
            break;
    }
}
