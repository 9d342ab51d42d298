/*
 * Feeds the MP3 decoder straight from the mapped file, starting at the first 0xFF byte.
 */
#include "audio/mp3_file_source.h"

#include <algorithm>

CMp3FileSource::~CMp3FileSource() {
    // The decoder was given a pointer into the mapping, so it is closed while the file is still
    // mapped.
    if (file_.IsOpen()) {
        decoder_.Close();
    }
}

bool CMp3FileSource::Open(const std::string& path) {
    if (!file_.Open(path) || file_.Size() < 1 || file_.Size() > UINT32_MAX) {
        return false;
    }
    const std::span<const uint8_t> bytes = file_.Bytes();
    // With 10 junk bytes in front, a 1000-byte file leaves a dataSize_ of 990; with no 0xFF at all
    // it is 0.
    const auto first = std::find(bytes.begin(), bytes.end(), 0xFF);
    skippedPrefix_ = static_cast<uint32_t>(first - bytes.begin());
    dataSize_ = static_cast<uint32_t>(bytes.size()) - skippedPrefix_;
    if (decoder_.Open(bytes.data() + skippedPrefix_, dataSize_) != 0) {
        return false;
    }
    sampleRate_ = decoder_.SampleRate();
    channels_ = decoder_.Channels();
    return true;
}

size_t CMp3FileSource::Read(std::span<uint8_t> buffer) {
    // The position is in bits: 7920 / 8 = 990 is the end of 990 bytes.
    if (decoder_.BitPosition() / 8 >= dataSize_) {
        return 0;
    }
    return decoder_.Read(buffer);
}

void CMp3FileSource::Rewind() {
    decoder_.Rewind();
}
