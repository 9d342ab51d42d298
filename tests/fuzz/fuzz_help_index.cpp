// An outside helpindx.dat into the help index, then the index page, a topic page and a related
// page of its first topic, and a search for words of the input, each shown in the context help
// window and drawn. Pages hold links only to topics of the index.
#include <cstdint>
#include <string>

#include "chat/help/context_help_gump.h"
#include "chat/help/help_index.h"
#include "gump_fuzz_screen.h"
#include "solid_unicode_font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfont::StartWithFonts("qm-fuzz-help-");
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HelpIndex::Shutdown();
    HelpIndex::LoadText(std::span(data, size));
    HelpIndex::PushPage(HelpPageKind::Index, 0, u"");
    OpenContextHelpGump();
    CContextHelpGump* help = GetContextHelpGump();
    gumpfuzz::DrawFrame();
    const auto& topics = HelpIndex::Topics();
    if (!topics.empty()) {
        const int32_t first = topics.begin()->first;
        HelpIndex::Navigate(first, true);
        gumpfuzz::DrawFrame();
        HelpIndex::PushPage(HelpPageKind::Related, first, u"");
        help->SetText(HelpIndex::ShowContext());
        gumpfuzz::DrawFrame();
    }
    const std::u16string words(data, data + std::min<size_t>(size, 40));
    HelpIndex::PushPage(HelpPageKind::Search, 0, words);
    help->SetText(HelpIndex::ShowContext());
    gumpfuzz::DrawFrame();
    help->SetText(HelpIndex::BuildRecentPage());
    gumpfuzz::DrawFrame();
    delete help;
    HelpIndex::Shutdown();
    return 0;
}
