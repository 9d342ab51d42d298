// Splits the input into an index file and a data file and looks up ids through them: a record
// handed out must lie wholly inside the data bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/data/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    size_t split = (static_cast<size_t>(data[0]) * 12) % size;
    std::span<const uint8_t> all(data + 1, size - 1);
    split = split < all.size() ? split : all.size();
    std::span<const uint8_t> index = all.first(split);
    std::span<const uint8_t> records = all.subspan(split);
    for (uint32_t id : {0u, 1u, 2u, static_cast<uint32_t>(index.size() / 12), 0xFFFFFFFFu}) {
        uint32_t length = 0;
        int32_t extra = 0;
        const uint8_t* p = FindIndexedRecord(index, records, id, &length, &extra);
        if (!p)
            continue;
        if (p < records.data() || p + length > records.data() + records.size())
            std::abort();
    }
    return 0;
}
