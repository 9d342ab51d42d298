// The ASCII font 3 that system and overhead texts are shown in, and the journal they go to, for
// as long as the object lives.
#pragma once

#include <array>
#include <optional>

#include "gfx/text/ascii_font.h"
#include "testkit/font_writer.h"
#include "world/speech/journal.h"

namespace handlertest {

struct SystemLineFonts {
    SystemLineFonts() {
        Journal::Init();
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[3] = testkit::ReadableFont();
        LoadAsciiFontsFrom(testkit::WriteFonts(slots));
    }
    ~SystemLineFonts() {
        FreeAsciiFonts();
        Journal::Shutdown();
    }
    SystemLineFonts(const SystemLineFonts&) = delete;
    SystemLineFonts& operator=(const SystemLineFonts&) = delete;
};

}  // namespace handlertest
