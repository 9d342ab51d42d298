// Localized strings: loading a cliloc file the size of a real one, and filling argument tokens,
// which every server message with a localized id goes through.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "testkit/cliloc_writer.h"

namespace {

// Ids run from 500000 to 749999; the format benchmark takes its ids modulo this count, so they
// stay within the file.
constexpr uint32_t kRecords = 250000;

const std::vector<uint8_t>& ClilocFile() {
    static const std::vector<uint8_t> file = [] {
        testkit::ClilocWriter w;
        // The last text holds multi-byte UTF-8, so the load is not all plain ASCII.
        const std::string texts[] = {
            "You see ~1_NAME~.",
            "~1_VAL~ has been added to your bank box.",
            "The ~1_ITEM~ is too heavy for you to lift; try moving ~2_AMOUNT~ at a time.",
            "Welcome to the realm, traveller. Mind the roads after dark.",
            "caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87",
        };
        // For i = 7, id 500007 gets the third text with "7" at its end; the number makes every
        // record's string different.
        for (uint32_t i = 0; i < kRecords; ++i)
            w.Add(500000 + i, texts[i % std::size(texts)] + std::to_string(i));
        return w.Take();
    }();
    return file;
}

void BM_ClilocLoad250k(benchmark::State& state) {
    const auto& file = ClilocFile();
    for (auto _ : state) {
        CClilocTable table;
        table.LoadBytes(file);
        benchmark::DoNotOptimize(table.Size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}
BENCHMARK(BM_ClilocLoad250k)->Unit(benchmark::kMillisecond);

// One million look-ups with their arguments filled, as one batch.
void BM_ClilocFormat1M(benchmark::State& state) {
    CClilocTable& table = ClilocTable();
    table.Free();
    table.LoadBytes(ClilocFile());
    const std::u16string arguments = u"a silver ring\t12";
    for (auto _ : state) {
        size_t units = 0;
        for (uint32_t i = 0; i < 1000000; ++i) {
            // 7919 and 250000 share no factor, so the first 250000 steps visit every id once in
            // scattered order: i = 32 gives 253408, modulo 3408, id 503408. Later products wrap at
            // 32 bits, but the modulo still keeps the id in range.
            uint32_t id = 500000 + (i * 7919) % kRecords;
            units += FormatClilocArgs(ClilocText(id), arguments, id).size();
        }
        benchmark::DoNotOptimize(units);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000000);
    table.Free();
}
BENCHMARK(BM_ClilocFormat1M)->Unit(benchmark::kMillisecond);

}  // namespace
