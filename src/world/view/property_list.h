// Object property lists: the server-sent lines that describe an object (a name line, then
// material, durability, requirements...), cached by serial, requested in throttled batches and
// formatted as rich text for the property display, the target status window and the shops.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CItem;

// Whether the server sends property lists (login flag 5 or the editing server).
bool ArePropertyListsEnabled();
// Whether a single click on the object is answered from its property list.
bool HasPropertyList(const CItem* object);

struct CPropertyLine {
    uint32_t cliloc = 0;
    std::optional<std::u16string> arguments;
};

struct CPropertyList {
    std::vector<CPropertyLine> lines;
    int32_t revision = 0;
    // 0 lines received, 4 a placeholder asked for only on demand.
    uint8_t state = 0;
};

namespace CPropertyListCache {

inline constexpr size_t kMaxEntries = 20000;
inline constexpr size_t kTrimCount = 2000;
inline constexpr size_t kMaxInFlight = 15;
inline constexpr uint32_t kRequestTimeoutMs = 1500;

// Empties the queue and every list but the held item's (login).
void Clear();
bool IsStale(uint32_t serial, int32_t revision);
void QueueRequest(uint32_t serial);
// A placeholder for a known object lying in the world, else a queued request.
void RequestOrQueue(uint32_t serial);
// A revision announcement: style 1 after packet 0xDC (batched 0xD6 requests), 0 after the
// general-information 0x10 (one request each).
void AnnounceRevision(uint32_t serial, int32_t revision, int32_t style);
void StoreDeferred(uint32_t serial);
bool IsDeferred(uint32_t serial);
void DeferAllPending();
void QueueAllDeferred();
int32_t GetLineCount(uint32_t serial);
bool IsComplete(uint32_t serial);
// The cached list, or null; looking does not make an entry.
const CPropertyList* Find(uint32_t serial);
size_t GetEntryCount();
bool IsQueued(uint32_t serial);
// Asks the server for the lists that are due (from the game tick).
void Update();
// A list arriving from the server: the old one dropped, each line stored, then completed.
void DropList(uint32_t serial);
void StoreFromPacket(uint32_t serial, uint32_t revision, uint32_t cliloc,
                     std::u16string_view arguments);
void OnListComplete(uint32_t serial);
// The object's name line as rich text; empty without one.
std::u16string FormatHtml(uint32_t serial, bool centre = false, bool keepAmount = false);
// The lines after the name, "<BR>" between them.
std::u16string FormatPlain(uint32_t serial, bool centre = false, bool noNotice = false);

}  // namespace CPropertyListCache
