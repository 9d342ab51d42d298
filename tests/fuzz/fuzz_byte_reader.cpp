// Reads arbitrary bytes as a stream of mixed fields: the reader must never read outside them.
#include <cstddef>
#include <cstdint>

#include "app/data/byte_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader r(data, size);
    // Each step consumes at least one byte, so the walk ends; the seek only moves forwards.
    while (r.Ok() && r.Remaining() > 0) {
        switch (r.U8() % 6) {
            case 0:
                r.U16LE();
                break;
            case 1:
                r.U32BE();
                break;
            case 2:
                r.Bytes(r.U8());
                break;
            case 3:
                r.FixedText(r.U8());
                break;
            case 4:
                r.Seek(r.Position() + r.U8());
                break;
            default:
                r.U32LE();
                break;
        }
    }
    return 0;
}
