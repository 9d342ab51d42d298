// Hears which sounds the client starts: the sound module runs over an in-memory device with the
// sound setting on at full volume, and each look tells whether a voice started the sound since
// the last one (the voices then start afresh). The module is shut down again when it goes.
#pragma once

#include <cstdint>

namespace testkit {

class SoundListener {
public:
    SoundListener();
    ~SoundListener();
    SoundListener(const SoundListener&) = delete;
    SoundListener& operator=(const SoundListener&) = delete;

    bool Heard(int32_t soundId);

private:
    uint8_t savedSound_;
    int32_t savedVolume_;
};

}  // namespace testkit
