/*
 * Finds a sound's samples through the index and returns a pointer just past their header, with the
 * length reduced to match; nothing is copied.
 */
#include "audio/sound_record.h"

#include "app/data/data_files.h"
#include "audio/sound_voice.h"

SoundRecord FindSoundRecord(int32_t id) {
    if (id < 0) {
        return {};
    }
    uint32_t length = 0;
    const uint8_t* record = LookupIndexedEntry(DataFile::SoundIdx, DataFile::Sound,
                                               static_cast<uint32_t>(id), &length, nullptr);
    if (!record || length <= kSoundRecordHeader) {
        return {};
    }
    return {record + kSoundRecordHeader, length - kSoundRecordHeader};
}
