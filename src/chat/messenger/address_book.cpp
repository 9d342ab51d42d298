/*
 * Keeps the correspondents in one sorted vector under the messenger store lock. A text block is
 * cut into lines and each line into fields, and the new entry goes in at its sorted place. Callers
 * name entries by index and receive copies, so an index holds good only until the next insertion
 * or removal.
 */
#include "chat/messenger/address_book.h"

#include <algorithm>
#include <vector>

#include "chat/messenger/mail_fields.h"
#include "chat/messenger/mail_windows.h"

namespace {

std::vector<CAddressBookEntry> g_entries;

using Lock = std::lock_guard<std::recursive_mutex>;

bool Before(const CAddressBookEntry& a, const CAddressBookEntry& b) {
    if (a.online != b.online)
        return a.online;
    const int order = a.name.compare(b.name);
    if (order != 0)
        return order < 0;
    return a.status.compare(b.status) < 0;
}

}  // namespace

namespace AddressBook {

void Reset() {
    Lock lock(MessengerStoreLock());
    g_entries.clear();
}

void Clear() {
    Reset();
}

void ParseLines(std::u16string_view block) {
    // Held over the whole block so that no other thread sees half a list; the mutex is recursive,
    // so AddEntry can take it again. Nothing is cleared first: a second block adds to the first.
    Lock lock(MessengerStoreLock());
    size_t at = 0;
    while (at < block.size() && block[at] != u'.') {
        const std::u16string_view rest = block.substr(at);
        AddEntry(FirstLine(rest));
        at += NextLineStart(rest, 0);
    }
    RedrawAddressLists();
}

void AddEntry(std::u16string_view line) {
    Lock lock(MessengerStoreLock());
    // Lines beyond the limit are dropped without notice.
    if (static_cast<int32_t>(g_entries.size()) >= kMaxEntries)
        return;
    CAddressBookEntry entry;
    entry.address = ExtractDelimitedField(line, u'<');
    entry.name = ExtractDelimitedField(line, u'"');
    entry.status = ExtractDelimitedField(line, u'(');
    // The unit's value counts, not a digit character: u'1' is 49 and so means offline.
    entry.online = !entry.status.empty() && entry.status[0] >= 1 && entry.status[0] <= 5;
    // An entry equal to an existing one goes in behind it; duplicates are kept.
    const auto place = std::upper_bound(g_entries.begin(), g_entries.end(), entry, Before);
    g_entries.insert(place, std::move(entry));
}

void Remove(int32_t index) {
    Lock lock(MessengerStoreLock());
    if (index >= 0 && index < static_cast<int32_t>(g_entries.size()))
        g_entries.erase(g_entries.begin() + index);
}

int32_t Count() {
    Lock lock(MessengerStoreLock());
    return static_cast<int32_t>(g_entries.size());
}

std::optional<CAddressBookEntry> At(int32_t index) {
    Lock lock(MessengerStoreLock());
    if (index < 0 || index >= static_cast<int32_t>(g_entries.size()))
        return std::nullopt;
    return g_entries[static_cast<size_t>(index)];
}

void SetStatus(int32_t index, std::u16string_view status) {
    Lock lock(MessengerStoreLock());
    // Only the status text changes; the online flag and the position stay, so the index still
    // names this entry.
    if (index >= 0 && index < static_cast<int32_t>(g_entries.size()))
        g_entries[static_cast<size_t>(index)].status.assign(status.substr(0, kMessengerFieldUnits));
}

}  // namespace AddressBook

std::u16string FormatAddressEntry(const CAddressBookEntry& entry) {
    return u"<" + entry.address + u"> \"" + entry.name + u"\" (" + entry.status + u")";
}

std::u16string AddressDisplayName(const CAddressBookEntry& entry) {
    // A status of "Away" is shown, as 'A' is 65; the low values that mark an online entry are not.
    if (entry.status.empty() || entry.status[0] <= 5)
        return entry.name;
    return entry.name + u" (" + entry.status + u")";
}
