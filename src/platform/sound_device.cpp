/*
 * Mixes looping or one-shot rings of 16-bit samples into one stereo stream, resampling each to the
 * output rate. Callers fill a ring between Lock and Unlock and start it with Play; Mix then pulls
 * the output in chunks. MixChunk copies the playing buffers' state under the device's lock_, mixes
 * with the lock released, and takes it again to store the new positions. Meanwhile mixing_ and
 * each buffer's mixFrom_ and mixFrames_ tell other threads what is being read, and mixDone_ wakes
 * those that wait. Buffers refer to their device, so it must outlive them.
 */
#include "platform/sound_device.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// 2^-32 turns the low half of a 32.32 fixed-point position into a fraction of a frame: 0x80000000
// becomes 0.5.
constexpr float kFractionScale = 1.0f / 4294967296.0f;

// Hundredths of a decibel to a linear gain; the bottom of the range is true silence.
float GainOf(int32_t hundredthsOfDb) {
    if (hundredthsOfDb <= kSoundVolumeMin) {
        return 0.0f;
    }
    // 100 steps a decibel times 20 decibels a factor of ten in amplitude gives 2000: -600 yields
    // about 0.5, and 0 yields 1.
    return std::pow(10.0f, static_cast<float>(hundredthsOfDb) / 2000.0f);
}

// Whether two stretches of a ring of `size` frames, each from a start for a length, overlap.
bool Overlaps(uint64_t a, uint64_t aLength, uint64_t b, uint64_t bLength, uint64_t size) {
    // Each test takes the distance forward from one start to the other, and adding `size` first
    // keeps the unsigned difference from wrapping. With size 100, a stretch of 20 from 90 meets
    // one that starts at 5, as (5 + 100 - 90) % 100 = 15 is below 20. A length of 0 overlaps
    // nothing, which is how "not locked" and "not being read" are stored.
    return aLength > 0 && bLength > 0 &&
           ((b + size - a) % size < aLength || (a + size - b) % size < bLength);
}

int16_t Saturate(float v) {
    // The sum of several voices can leave the 16-bit range: 40000 becomes 32767, where a bare cast
    // would wrap to -25536.
    long s = std::lrint(v);
    return static_cast<int16_t>(std::clamp<long>(s, -32768, 32767));
}

}  // namespace

SoundBuffer::SoundBuffer(SoundDevice& device, const SoundFormat& format, uint32_t bytes)
    : device_(device), format_(format), ring_(bytes / 2, 0) {}

SoundBuffer::~SoundBuffer() {
    // Must finish before the ring is freed, since a chunk under way may still read it.
    device_.Unregister(this);
}

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, SoundRegion& region) {
    const uint32_t size = Size();
    if (offset >= size || bytes == 0 || bytes > size) {
        return false;
    }
    const uint32_t align = format_.BlockAlign();
    const uint32_t from = offset / align;
    // Counts every frame the bytes touch, even in part: with 4-byte frames, offset 6 and 4 bytes,
    // (2 + 4 + 3) / 4 gives 2 frames from frame 1.
    const uint32_t frames = std::min(Frames(), (offset % align + bytes + align - 1) / align);
    std::unique_lock guard(device_.lock_);
    // A pull already under way may be reading these frames (the write position the caller
    // started from is behind the times by now): wait for it. Later pulls see the lock.
    device_.mixDone_.wait(guard,
                          [&] { return !Overlaps(mixFrom_, mixFrames_, from, frames, Frames()); });
    // One stretch is remembered for each buffer, so a further Lock before Unlock replaces the
    // earlier one.
    lockedFrom_ = from;
    lockedFrames_ = frames;
    auto* base = reinterpret_cast<uint8_t*>(ring_.data());
    // A stretch past the end goes on at the start: in a ring of 1000 bytes, 300 from 900 become
    // 100 at the end and 200 at the front. Without a wrap the second part has length 0.
    const uint32_t first = std::min(bytes, size - offset);
    region.first = {base + offset, first};
    region.second = {base, bytes - first};
    return true;
}

void SoundBuffer::Unlock(const SoundRegion&) {
    // Taking the device's lock also publishes the written bytes to the next pull.
    std::lock_guard guard(device_.lock_);
    lockedFrames_ = 0;
}

void SoundBuffer::Play(bool looping) {
    std::lock_guard guard(device_.lock_);
    // The position is left alone, so playing after Stop goes on from where it stood.
    playing_ = true;
    looping_ = looping;
}

void SoundBuffer::Stop() {
    std::lock_guard guard(device_.lock_);
    playing_ = false;
    // Tells a chunk under way that its copy is out of date, so it stores neither position nor end
    // for this buffer.
    ++epoch_;
}

uint32_t SoundBuffer::GetStatus() const {
    std::lock_guard guard(device_.lock_);
    if (!playing_) {
        return 0;
    }
    return kSoundStatusPlaying | (looping_ ? kSoundStatusLooping : 0);
}

// How far ahead of the play position one full chunk may read, in the buffer's own frames; the
// caller holds lock_. The 2 extra frames cover the fractional start and the neighbour used for
// interpolation. The cap at Frames() - 1 keeps the write position from coming round to the play
// position again.
uint32_t SoundBuffer::WriteLeadFrames() const {
    const uint64_t rate = frequency_ ? frequency_ : format_.sampleRate;
    const uint64_t chunk = (uint64_t{SoundDevice::kChunkFrames} * rate + device_.outputRate_ - 1) /
                           device_.outputRate_;
    return static_cast<uint32_t>(std::min<uint64_t>(chunk + 2, Frames() - 1));
}

void SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
    std::lock_guard guard(device_.lock_);
    const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
    const uint32_t ahead = playing_ ? WriteLeadFrames() : 0;
    if (play) {
        *play = frame * format_.BlockAlign();
    }
    if (write) {
        *write = (frame + ahead) % Frames() * format_.BlockAlign();
    }
}

uint32_t BytesToRefill(const SoundBuffer& buffer, int64_t& writePosition) {
    uint32_t play = 0;
    uint32_t write = 0;
    buffer.GetCurrentPosition(&play, &write);
    // A negative value means nothing was written yet: filling starts at the write position, beyond
    // what the mixer may be reading.
    if (writePosition < 0) {
        writePosition = write;
    }
    // The distance forward from the writer to the play position: with size 1000, play 200 and
    // writer 700 it is 500. Equal positions give 0, so a ring filled right up to the play position
    // counts as full. The caller moves writePosition on after writing.
    return (play + buffer.Size() - static_cast<uint32_t>(writePosition)) % buffer.Size();
}

bool SoundBuffer::SetCurrentPosition(uint32_t offset) {
    if (offset >= Size()) {
        return false;
    }
    std::lock_guard guard(device_.lock_);
    // An offset inside a frame is rounded down to its start, and the fraction is cleared.
    position_ = uint64_t{offset / format_.BlockAlign()} << 32;
    ++epoch_;
    return true;
}

bool SoundBuffer::SetVolume(int32_t volume) {
    // A value out of range is refused and the old one stays; it is not clamped.
    if (volume < kSoundVolumeMin || volume > kSoundVolumeMax) {
        return false;
    }
    std::lock_guard guard(device_.lock_);
    volume_ = volume;
    return true;
}

int32_t SoundBuffer::GetVolume() const {
    std::lock_guard guard(device_.lock_);
    return volume_;
}

bool SoundBuffer::SetPan(int32_t pan) {
    if (pan < kSoundPanLeft || pan > kSoundPanRight) {
        return false;
    }
    std::lock_guard guard(device_.lock_);
    pan_ = pan;
    return true;
}

int32_t SoundBuffer::GetPan() const {
    std::lock_guard guard(device_.lock_);
    return pan_;
}

bool SoundBuffer::SetFrequency(uint32_t frequency) {
    if (frequency != kSoundFrequencyOriginal &&
        (frequency < kSoundFrequencyMin || frequency > kSoundFrequencyMax)) {
        return false;
    }
    std::lock_guard guard(device_.lock_);
    frequency_ = frequency;
    return true;
}

uint32_t SoundBuffer::GetFrequency() const {
    std::lock_guard guard(device_.lock_);
    // A stored 0 stands for the format's own rate, here and in the mixer.
    return frequency_ ? frequency_ : format_.sampleRate;
}

SoundDevice::SoundDevice(uint32_t outputRate, uint32_t maxBuffers)
    : outputRate_(std::max<uint32_t>(outputRate, 1)), maxBuffers_(maxBuffers) {
    // Room for every buffer that can exist is made now, so the push_back in MixChunk does not
    // allocate while sound is being pulled.
    buffers_.reserve(maxBuffers_);
    voices_.reserve(maxBuffers_);
    accumulator_.resize(size_t{2} * kChunkFrames);
}

SoundDevice::~SoundDevice() {
    CloseSystemOutput();
}

std::unique_ptr<SoundBuffer> SoundDevice::CreateBuffer(const SoundFormat& format, uint32_t bytes) {
    // Whole frames, and at least one, are required because the mixer computes `frames - 1` and
    // takes positions modulo the ring's length.
    if (format.channels < 1 || format.channels > 2 || format.sampleRate < kSoundFrequencyMin ||
        format.sampleRate > kSoundFrequencyMax || bytes == 0 || bytes % format.BlockAlign() != 0) {
        return nullptr;
    }
    std::unique_ptr<SoundBuffer> buffer(new SoundBuffer(*this, format, bytes));
    {
        // The guard's scope must end before a refused buffer is destroyed: its destructor calls
        // Unregister, which takes the same lock.
        std::lock_guard guard(lock_);
        if (buffers_.size() < maxBuffers_) {
            buffers_.push_back(buffer.get());
            return buffer;
        }
    }
    return nullptr;  // the unlisted buffer goes again
}

void SoundDevice::Unregister(SoundBuffer* buffer) {
    std::unique_lock guard(lock_);
    // The voices hold bare pointers to buffers and their samples, so no buffer leaves while a
    // chunk is being mixed.
    mixDone_.wait(guard, [this] { return !mixing_; });
    auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
    if (it != buffers_.end()) {
        buffers_.erase(it);
    }
}

void SoundDevice::Mix(std::span<int16_t> stereo) {
    const size_t frames = stereo.size() / 2;
    // The accumulator holds kChunkFrames frames, so longer requests are split. Changes made by
    // other threads take hold from one chunk to the next.
    for (size_t done = 0; done < frames;) {
        const uint32_t n = static_cast<uint32_t>(std::min<size_t>(kChunkFrames, frames - done));
        MixChunk(stereo.data() + done * 2, n);
        done += n;
    }
}

namespace {

// Adds one voice's next `frames` output frames to the accumulator, interpolating linearly
// between neighbouring samples. A looping voice wraps; any other ends at its last frame.
template <int kChannels, typename Voice>
void MixVoice(Voice& v, float* acc, uint32_t frames) {
    const int16_t* s = v.samples;
    const uint64_t end = uint64_t{v.frames} << 32;
    const uint64_t lastPair = uint64_t{v.frames - 1} << 32;  // below it a next frame exists
    uint64_t pos = v.position;
    uint32_t i = 0;
    while (i < frames) {
        if (pos >= end) {
            if (!v.looping) {
                v.ended = true;
                break;
            }
            // A remainder, not one subtraction, because in a very short ring a single step can
            // pass the end more than once.
            pos %= end;
            continue;
        }
        if (pos < lastPair) {
            // The number of steps that start below lastPair, rounded up, so the inner loop can
            // read the next frame without a bounds test. With 4 frames, lastPair is 3.0; from 1.0
            // in steps of 1.5 it is 2, for the reads at 1.0 and 2.5.
            const uint64_t reach = (lastPair - pos + v.step - 1) / v.step;
            const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(reach, frames - i));
            for (uint32_t k = 0; k < count; ++k, ++i, pos += v.step) {
                const uint32_t idx = static_cast<uint32_t>(pos >> 32);
                const float f = static_cast<float>(pos & 0xFFFFFFFFu) * kFractionScale;
                if constexpr (kChannels == 1) {
                    const float a = s[idx];
                    // Between samples 100 and 200 a fraction of 0.25 gives 125.
                    const float x = a + (static_cast<float>(s[idx + 1]) - a) * f;
                    acc[2 * i] += x * v.gainLeft;
                    acc[2 * i + 1] += x * v.gainRight;
                } else {
                    const int16_t* p = s + 2 * idx;
                    const float l = p[0] + (static_cast<float>(p[2]) - p[0]) * f;
                    const float r = p[1] + (static_cast<float>(p[3]) - p[1]) * f;
                    acc[2 * i] += l * v.gainLeft;
                    acc[2 * i + 1] += r * v.gainRight;
                }
            }
            continue;
        }
        // The last frame leans towards the first one when looping, towards silence otherwise.
        const float f = static_cast<float>(pos & 0xFFFFFFFFu) * kFractionScale;
        const int16_t* p = s + kChannels * (v.frames - 1);
        for (int c = 0; c < kChannels; ++c) {
            const float a = p[c];
            const float b = v.looping ? static_cast<float>(s[c]) : 0.0f;
            const float x = a + (b - a) * f;
            if (kChannels == 1) {
                acc[2 * i] += x * v.gainLeft;
                acc[2 * i + 1] += x * v.gainRight;
            } else {
                acc[2 * i + c] += x * (c == 0 ? v.gainLeft : v.gainRight);
            }
        }
        ++i;
        pos += v.step;
    }
    // This may be at or past the end when the chunk filled up just then; the next chunk wraps it
    // or ends the voice.
    v.position = pos;
}

// A voice that is not heard still plays: only its position moves.
template <typename Voice>
void AdvanceSilently(Voice& v, uint32_t frames) {
    const uint64_t end = uint64_t{v.frames} << 32;
    // Keeps a muted voice in time with the others, so it comes back where it would have been.
    v.position += v.step * frames;
    if (v.position >= end) {
        if (v.looping) {
            v.position %= end;
        } else {
            v.ended = true;
        }
    }
}

}  // namespace

void SoundDevice::MixChunk(int16_t* out, uint32_t frames) {
    voices_.clear();
    {
        std::lock_guard guard(lock_);
        for (SoundBuffer* b : buffers_) {
            if (!b->playing_) {
                continue;
            }
            const uint64_t rate = b->frequency_ ? b->frequency_ : b->format_.sampleRate;
            // Ring frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives
            // 0x80000000, half a frame.
            const uint64_t step = (rate << 32) / outputRate_;
            // The frames this chunk reads: its span and the neighbour each one leans towards.
            const uint64_t reads = (((b->position_ & 0xFFFFFFFFu) + step * frames) >> 32) + 2;
            // A voice about to read locked frames is silenced for this chunk, so the output does
            // not wait for the writer.
            const bool readsLocked =
                Overlaps(b->position_ >> 32, std::min<uint64_t>(reads, b->Frames()), b->lockedFrom_,
                         b->lockedFrames_, b->Frames());
            const float volume = readsLocked ? 0.0f : GainOf(b->volume_);
            // Published for Lock to wait on. A silent voice reads no samples, so its length is 0
            // and it holds up no writer.
            b->mixFrom_ = static_cast<uint32_t>(b->position_ >> 32);
            b->mixFrames_ =
                volume > 0.0f ? static_cast<uint32_t>(std::min<uint64_t>(reads, b->Frames())) : 0;
            // Panning only lowers the far side: a pan of 600 leaves the right at full volume and
            // brings the left to about half.
            voices_.push_back(Voice{
                .buffer = b,
                .samples = b->ring_.data(),
                .frames = b->Frames(),
                .channels = b->format_.channels,
                .looping = b->looping_,
                .ended = false,
                .epoch = b->epoch_,
                .position = b->position_,
                .step = step,
                .gainLeft = volume * (b->pan_ > 0 ? GainOf(-b->pan_) : 1.0f),
                .gainRight = volume * (b->pan_ < 0 ? GainOf(b->pan_) : 1.0f),
            });
        }
        mixing_ = !voices_.empty();
    }

    // From here to the second guard the lock is free, so setters do not wait for the mixing; the
    // loops work on the copies in voices_.
    float* acc = accumulator_.data();
    std::fill(acc, acc + size_t{2} * frames, 0.0f);
    for (Voice& v : voices_) {
        if (v.gainLeft == 0.0f && v.gainRight == 0.0f) {
            AdvanceSilently(v, frames);
        } else if (v.channels == 1) {
            MixVoice<1>(v, acc, frames);
        } else {
            MixVoice<2>(v, acc, frames);
        }
    }
    for (uint32_t i = 0; i < 2 * frames; ++i) {
        // Limiting comes after all voices are summed, so loud voices that cancel each other out
        // are not clipped one by one.
        out[i] = Saturate(acc[i]);
    }

    if (voices_.empty()) {
        return;
    }
    {
        std::lock_guard guard(lock_);
        for (const Voice& v : voices_) {
            SoundBuffer* b = v.buffer;
            // Cleared before the epoch test, or a buffer stopped meanwhile would keep Lock waiting
            // for a read that is over.
            b->mixFrames_ = 0;
            if (b->epoch_ != v.epoch) {
                continue;  // stopped or moved meanwhile: that change wins
            }
            // A voice that ran out goes back to its start, so the next Play begins from the first
            // frame.
            b->position_ = v.ended ? 0 : v.position;
            if (v.ended) {
                b->playing_ = false;
            }
        }
        mixing_ = false;
    }
    // Lock and Unregister wait here for different conditions, so all waiters are woken to test
    // their own.
    mixDone_.notify_all();
}

}  // namespace platform
