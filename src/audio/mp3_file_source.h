// An MP3 file as a music source: mapped whole, decoded on the fly from its first frame on.
#pragma once

#include "audio/mpeg/mpeg_audio_decoder.h"
#include "audio/music_source.h"
#include "platform/mapped_file.h"

class CMp3FileSource : public CMusicSource {
public:
    ~CMp3FileSource() override;
    // Fails for a missing or empty file and for one whose first frame the decoder refuses.
    // Whatever lies before the first 0xFF byte (a tag, other junk) is passed over.
    bool Open(const std::string& path) override;
    // 0 once the decoder has read to the end of the data.
    size_t Read(std::span<uint8_t> buffer) override;
    void Rewind() override;

private:
    platform::MappedFile file_;
    CMpegAudioDecoder decoder_;
    uint32_t dataSize_ = 0;
    uint32_t skippedPrefix_ = 0;
};
