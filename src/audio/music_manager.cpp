/*
 * Plays the files of the digital music list as streams and keeps those streams supplied. PlayById
 * picks an entry, StartStream opens it and makes it current, and ServiceStreams, run by the worker
 * or by a caller, feeds the streams and removes finished ones. Several streams can exist at once,
 * because a replaced one is told to end and stays in the list until it is over. The list, the
 * current stream and the volume are guarded by one lock, which both the worker and the callers
 * take.
 */
#include "audio/music_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "app/data/file_manager.h"
#include "platform/clock.h"
#include "platform/file.h"

namespace {

constexpr auto kServicePeriod = std::chrono::milliseconds(15);

std::unique_ptr<CMusicManager> g_musicManager;

// A missing or unreadable list gives an empty map, so PlayById finds nothing and the caller can
// fall back to MIDI.
MusicFileMap ReadMusicList(const std::string& musicDir) {
    const auto path = platform::ResolveNoCase(musicDir, "CONFIG.TXT");
    if (!path) {
        return {};
    }
    const auto bytes = platform::ReadWholeFile(*path);
    if (!bytes) {
        return {};
    }
    return ParseMusicConfig(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

// The list is read through the member, as the parameter has been moved from by then. This relies
// on musicDir_ being declared before files_.
CMusicManager::CMusicManager(platform::SoundDevice& device, std::string musicDir)
    : device_(device), musicDir_(std::move(musicDir)), files_(ReadMusicList(musicDir_)) {}

CMusicManager::~CMusicManager() {
    // Stopped before the lock is taken, because the worker's own step needs the same lock.
    worker_.Stop();
    std::lock_guard guard(lock_);
    current_ = nullptr;
    streams_.clear();
}

void CMusicManager::StartThread() {
    // Without a stream the worker sleeps until one starts.
    worker_.StartUntilIdle(kServicePeriod, [this] { return ServiceStreams(); });
}

// The result tells the worker whether any stream is left to feed.
bool CMusicManager::ServiceStreams() {
    std::lock_guard guard(lock_);
    for (auto it = streams_.begin(); it != streams_.end();) {
        if (!(*it)->Service()) {
            ++it;
            continue;
        }
        // Over: what is still in its ring is not heard.
        if (current_ == it->get()) {
            current_ = nullptr;
        }
        it = streams_.erase(it);
    }
    return !streams_.empty();
}

CMusicStream* CMusicManager::PlayById(int32_t id) {
    const auto found = files_.find(id);
    if (found == files_.end() || found->second.empty()) {
        return nullptr;
    }
    const std::vector<std::string>& entries = found->second;
    // The check above rules out an empty list, which would make this a division by zero.
    return StartStream(entries[static_cast<size_t>(std::rand()) % entries.size()]);
}

// The new stream is prepared and opened while no other thread can see it, and opening happens
// outside the lock so that the other streams are still fed. If it fails, the current stream plays
// on undisturbed.
CMusicStream* CMusicManager::StartStream(const std::string& entry) {
    auto stream = std::make_unique<CMusicStream>(device_);
    {
        std::lock_guard guard(lock_);
        stream->SetTargetVolume(MusicStreamVolume(volume_));
    }
    stream->SetState(CMusicStream::kStarting);
    if (!stream->Open(entry, musicDir_)) {
        return nullptr;
    }
    std::lock_guard guard(lock_);
    // The old stream only begins to end here; it is removed later by ServiceStreams.
    if (current_) {
        current_->StartEnding(platform::GetTickCount());
    }
    current_ = stream.get();
    streams_.push_back(std::move(stream));
    // The worker may be asleep because the list was empty.
    worker_.Nudge();
    // The manager owns the stream and the worker may remove it once it is over, so callers should
    // not keep this pointer.
    return current_;
}

void CMusicManager::StopAll() {
    std::lock_guard guard(lock_);
    const uint32_t now = platform::GetTickCount();
    for (auto& stream : streams_) {
        stream->StartEnding(now);
    }
    current_ = nullptr;
}

// Streams on their way out do not count, although they are still in the list.
bool CMusicManager::IsPlaying() {
    std::lock_guard guard(lock_);
    return std::any_of(streams_.begin(), streams_.end(), [](const auto& stream) {
        return stream->GetState() != CMusicStream::kEnding;
    });
}

void CMusicManager::SetVolume(int32_t volume) {
    std::lock_guard guard(lock_);
    for (auto& stream : streams_) {
        // Ending streams are left alone, and a stream still starting keeps the target it was given
        // in StartStream. The value is remembered below for streams to come.
        if (stream->HasBuffer() && stream->GetState() == CMusicStream::kPlaying) {
            stream->SetTargetVolume(MusicStreamVolume(volume));
        }
    }
    volume_ = volume;
}

size_t CMusicManager::StreamCount() {
    std::lock_guard guard(lock_);
    return streams_.size();
}

bool CreateMusicManager(platform::SoundDevice* device, bool startThread) {
    if (!device) {
        return false;
    }
    // Used when the folder cannot be resolved; the path must end in a slash.
    const std::string musicDir = FileManager::GetPrimaryDir() + "MUSIC/DIGITAL/";
    auto resolved = platform::ResolveNoCase(FileManager::GetPrimaryDir(), "MUSIC/DIGITAL");
    g_musicManager =
        std::make_unique<CMusicManager>(*device, resolved ? resolved->string() + "/" : musicDir);
    // The worker starts only once the manager is reachable through the global pointer.
    if (startThread) {
        g_musicManager->StartThread();
    }
    return true;
}

CMusicManager* GetMusicManager() {
    return g_musicManager.get();
}

// Resetting the pointer makes GetMusicManager return null; callers have to test for that.
void DestroyMusicManager() {
    g_musicManager.reset();
}
