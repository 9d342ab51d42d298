// The folded search runs for every word of the filter list over every incoming text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/text/wide_text.h"

namespace {

const std::vector<std::u16string>& FilterWords() {
    static const std::vector<std::u16string> words = {
        u"dog",         u"Sheep",   u"goblin",    u"RAT",      u"wretch",      u"scoundrel",
        u"knave",       u"varlet",  u"rogue",     u"Cur",      u"blighter",    u"lout",
        u"oaf",         u"churl",   u"miscreant", u"toad",     u"weasel",      u"swine",
        u"rapscallion", u"cad",     u"bounder",   u"heel",     u"louse",       u"snake",
        u"vermin",      u"wastrel", u"brigand",   u"cutpurse", u"lickspittle", u"dastard",
    };
    return words;
}

std::u16string SpeechLine(size_t units) {
    const std::u16string phrase =
        u"Well met, traveller! The market by the \u00c9glise sells fish. ";
    std::u16string text;
    while (text.size() < units) {
        text += phrase;
    }
    text.resize(units);
    return text;
}

// Every filter word over one text, as the word filter does; nearly all searches miss.
void BM_WStrFindNoCase_FilterList(benchmark::State& state) {
    const std::u16string text = SpeechLine(static_cast<size_t>(state.range(0)));
    const auto& words = FilterWords();
    for (auto _ : state) {
        int32_t found = 0;
        for (const std::u16string& word : words) {
            found += WStrFindNoCase(word.c_str(), text.c_str());
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(words.size()) *
                            state.range(0) * 2);
}
BENCHMARK(BM_WStrFindNoCase_FilterList)->Arg(80)->Arg(512)->Arg(8192);

// One needle of the given length, found at the end of a long text.
void BM_WStrFindNoCase_NeedleLength(benchmark::State& state) {
    const auto m = static_cast<size_t>(state.range(0));
    std::u16string needle(m, u'x');
    needle.back() = u'Y';
    const std::u16string text = SpeechLine(8192) + needle;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WStrFindNoCase(needle, text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()) * 2);
}
BENCHMARK(BM_WStrFindNoCase_NeedleLength)->Arg(3)->Arg(16)->Arg(150);

}  // namespace
