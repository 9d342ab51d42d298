/*
 * Turns incoming packets for sound, music, weather, personal light and game time into calls on the
 * systems that carry them out. The handlers read their fields through a ByteReader and test Ok()
 * after the last read, before acting, so a packet that fails to read changes nothing. Sound is
 * decoded into a SoundRequest first, and its kind then decides between the ambient sound, a
 * recorded effect sequence and immediate playback.
 */
#include "net/handlers/ambience_packets.h"

#include <cstring>

#include "app/data/byte_reader.h"
#include "app/data/def_remap.h"
#include "app/shell/game_tick.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "gfx/effects/effect_sequence.h"
#include "gfx/effects/weather.h"
#include "net/handlers/packet_fields.h"
#include "world/objects/mobile.h"

SoundRequest ReadSoundPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    SoundRequest request;
    const uint8_t mode = r.U8();
    uint16_t id = r.U16BE();
    r.Skip(2);
    request.x = r.U16BE();
    request.y = r.U16BE();
    request.z = r.U16BE();
    if (!r.Ok()) {
        return SoundRequest{};
    }
    // Ambient ids are passed on as they came, without the remapping and range check below.
    if (mode == 0) {
        request.kind = SoundRequest::kAmbient;
        request.id = id;
        return request;
    }
    const CSoundDefRemapTable& sounds = GetDefRemapSet().sound;
    if (sounds.Contains(id)) {
        id = static_cast<uint16_t>(sounds.Lookup(id, 0));
    }
    // The limit is tested after remapping, so it also covers ids that come from the table. A
    // default SoundRequest makes the handler do nothing.
    if (id > kLastSoundId) {
        return SoundRequest{};
    }
    request.kind = SoundRequest::kPositioned;
    request.id = id;
    return request;
}

void SplitMusicWord(uint16_t word, int32_t& id, int32_t& mode) {
    id = word & 0x0FFF;
    // The low 12 bits hold the id and the high 4 the mode: 0x2005 gives id 5, mode 2. An id with
    // all 12 bits set is widened, so 0x1FFF gives 0xFFFF, mode 1.
    if (id == 0x0FFF) {
        id = 0xFFFF;
    }
    mode = word >> 12;
}

void HandlePlaySoundPacket(std::span<const uint8_t> packet) {
    const SoundRequest request = ReadSoundPacket(packet);
    switch (request.kind) {
        case SoundRequest::kNone:
            return;
        case SoundRequest::kAmbient:
            SetAmbientSound(request.id);
            return;
        case SoundRequest::kPositioned:
            break;
    }
    if (IsRecordingEffectSequence()) {
        // While a sequence is being recorded the sound is stored instead of played. The entry is 8
        // bytes in the machine's own byte order, id first, and its reader must match that layout.
        const uint16_t words[4] = {request.id, request.x, request.y, request.z};
        uint8_t data[sizeof(words)];
        std::memcpy(data, words, sizeof(words));
        AppendEffectSequenceEntry(kSoundSequenceEntry, data);
        return;
    }
    PlaySoundAt(request.id,
                MapPoint{static_cast<int16_t>(request.x), static_cast<int16_t>(request.y)}, 1.0f, 0,
                0, 0);
}

void HandlePlayMusicPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint16_t word = r.U16BE();
    if (!r.Ok()) {
        return;
    }
    int32_t id = 0, mode = 0;
    SplitMusicWord(word, id, mode);
    RequestMusic(id, mode);
}

void HandleWeatherPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t type = r.U8();
    const uint8_t count = r.U8();
    const uint8_t temperature = r.U8();
    if (r.Ok()) {
        SetWeather(type, count, temperature);
    }
}

void HandlePersonalLightPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const int8_t level = r.I8();
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(serial);
    // The cast is valid only for mobiles, so other objects and unknown serials are ignored.
    if (object && object->IsMobile()) {
        static_cast<CMobile*>(object)->SetPersonalLight(level);
    }
}

void HandleGameTimePacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t hour = r.U8();
    const uint8_t minute = r.U8();
    const uint8_t second = r.U8();
    if (r.Ok()) {
        SetGameClock(hour, minute, second);
    }
}
