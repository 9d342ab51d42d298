// What the speech display tests share: the gump framework in memory, ASCII fonts 3, 8 and 9, an
// empty journal, and world objects made by serial (a mobile, items on the ground and inside a
// container) placed at known screen rectangles. Everything made here goes with the fixture.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "testkit/font_writer.h"
#include "testkit/gump_harness.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/overhead_texts.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/speech/word_filter.h"

namespace speech_test {

class SpeechDisplayTest : public ::testing::Test {
protected:
    SpeechDisplayTest() {
        // Earlier tests in the same process may have left lines on the system bark.
        while (CBarkGump* bark = GetSystemBarkHead()) {
            delete bark;
        }
        LoadFonts();
        Journal::Init();
        ClearFilterLists();
        g_ObscenityFilter = 0;
    }
    ~SpeechDisplayTest() override {
        for (CGump* g = GetTopLevelGumps(); g; g = GetTopLevelGumps()) {
            delete g;
        }
        for (CItem* o : objects_) {
            delete o;
        }
        ClearPendingOverheadTexts();
        ClearFilterLists();
        Journal::Shutdown();
        FreeAsciiFonts();
        g_ObscenityFilter = 1;
    }

    // ASCII fonts 3, 8 and 9 (again after the harness opened its data files).
    static void LoadFonts() {
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[3] = slots[8] = slots[9] = testkit::ReadableFont();
        EXPECT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
    }
    static void Place(CItem* o, int32_t left, int32_t top) {
        o->left = left;
        o->top = top;
        o->right = left + 40;
        o->bottom = top + 60;
    }
    CMobile* Mobile(uint32_t serial, int32_t left = 200, int32_t top = 200) {
        auto* m = new CMobile(serial, 400, 0);
        Place(m, left, top);
        objects_.push_back(m);
        return m;
    }
    CItem* Item(uint32_t serial, int32_t left = 300, int32_t top = 300) {
        auto* i = new CItem(serial, 100, 0);
        Place(i, left, top);
        objects_.push_back(i);
        return i;
    }
    // Deletes an object made here before the fixture goes.
    void Destroy(CItem* o) {
        std::erase(objects_, o);
        delete o;
    }

    static std::vector<std::string> JournalTexts() {
        std::vector<std::string> out;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            out.push_back(e->isWide ? std::string(e->wideText.begin(), e->wideText.end())
                                    : e->text);
        }
        return out;
    }
    // The overhead texts of an object, newest first, as 8-bit text.
    static std::vector<std::string> Texts(const CBarkGump* head) {
        std::vector<std::string> out;
        for (const CBarkGump* t = head; t; t = t->chainNext) {
            const std::u16string_view wide = t->WideText();
            out.push_back(t->IsAsciiText() ? t->GetText() : std::string(wide.begin(), wide.end()));
        }
        return out;
    }
    static int CountBarks() {
        int n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            n += g->IsBarkGump() ? 1 : 0;
        }
        return n;
    }

    testkit::GumpHarness harness;

private:
    std::vector<CItem*> objects_;
};

}  // namespace speech_test
