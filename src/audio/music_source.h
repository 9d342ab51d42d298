// A source of 16-bit PCM for a music stream, read in order from the start and rewound to loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class CMusicSource {
public:
    virtual ~CMusicSource() = default;
    virtual bool Open(const std::string& path) = 0;
    // Fills as much of `buffer` as it can; 0 at the end.
    virtual size_t Read(std::span<uint8_t> buffer) = 0;
    virtual void Rewind() = 0;

    // Sets the loop flag when `which` is 0; other values of `which` are ignored.
    void SetLoop(int32_t which, bool value) {
        if (which == 0) {
            loop_ = value;
        }
    }
    bool Loops() const { return loop_; }
    // -1 until opened.
    int32_t SampleRate() const { return sampleRate_; }
    int32_t Channels() const { return channels_; }

protected:
    int32_t sampleRate_ = -1;
    int32_t channels_ = 2;
    bool loop_ = false;
};
