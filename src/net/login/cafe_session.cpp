/*
 * Keeps the cafe mode, id and address value, and runs one detached thread per session that repeats
 * a start report until it succeeds, then sends heartbeats, then an end report. A session packet is
 * parsed, its id is stored if new, and the session starts after the older ones are flagged to
 * stop. The threads share the session list and its records; where both locks are held, the list's
 * is taken first, and Run releases its session's lock before taking the list's. Ending a session
 * only sets a flag, so callers that need the reports finished must use a waiting function.
 */
#include "net/login/cafe_session.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/data/byte_reader.h"
#include "app/report/report.h"
#include "app/settings/game_state.h"
#include "net/login/login_state.h"
#include "platform/cafe_ping.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/thread_priority.h"

namespace {

constexpr size_t kMaxStoredValue = 1023;
constexpr size_t kIdField = 16;
constexpr size_t kContextField = 36;
constexpr size_t kAddressKept = 256;
constexpr size_t kMaxReport = 2047;
constexpr uint32_t kPollMs = 100;
constexpr uint32_t kWaitEndedMs = 5000;
constexpr uint32_t kFirstRetryMs = 1000;
constexpr int kBelowNormalSteps = 2;

// One running session: the values it reports with, and the flags its thread and the main thread
// share. Each thread holds its own reference, so a record outlives the list's.
struct SessionRecord {
    // Filled before the thread starts and not changed afterwards, so the thread reads it without
    // the lock.
    CIGRSession values;
    std::mutex lock;
    std::condition_variable wake;
    uint32_t lastSuccess = 0;
    bool started = false;
    bool stop = false;
    // Set once the end report was attempted, whether or not it got through.
    bool done = false;
};

// The list outlives every reporting thread: it is never destroyed, so a thread still reporting
// when the program ends finds it in place.
struct SessionList {
    std::mutex lock;
    std::vector<std::shared_ptr<SessionRecord>> sessions;
    // Threads launched and not yet finished. It falls after a record has left the list, so an
    // empty list does not yet mean that the threads are done.
    std::atomic<int32_t> running{0};
};

SessionList& List() {
    static SessionList* list = new SessionList;
    return *list;
}

// Has no lock: the reporting threads work from the copy in their session and do not touch it.
struct CafeValues {
    bool mode = false;
    std::string id;
    std::string url;
};

CafeValues g_cafe;

uint32_t Now() {
    return platform::GetTickCount();
}

std::optional<std::string> ReadStoredValue(std::string_view key) {
    std::optional<std::string> value = platform::KeyValueStore::User().GetString(key);
    if (value && value->size() > kMaxStoredValue) {
        // The key is a view that need not end in NUL, so its length is passed as the precision.
        ReportError("Internet-cafe value \"%.*s\" of %zu bytes cut to %zu",
                    static_cast<int>(key.size()), key.data(), value->size(), kMaxStoredValue);
        value->resize(kMaxStoredValue);
    }
    return value;
}

void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and pass the control character
        // test. Unsigned, such bytes are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '%' || c == '&' || c == '=') {
            out += '%';
            // High half first: '=' is 0x3D and becomes %3D.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
}

// Called without the session's lock, so a stop can be set during a send; the thread sees it at its
// next wait.
void Report(const SessionRecord& session, std::string_view command, bool& ok) {
    const std::string message = FormatIGRReport(command, session.values);
    ok = platform::SendPingMessage(session.values.firstAddress, session.values.serviceValue,
                                   session.values.secondAddress, message);
}

// Waits until `until` holds or the stop flag is set, polling every 100 ms; true when stopped.
template <typename Until>
bool WaitOrStop(SessionRecord& session, Until until) {
    // The condition runs under the session's lock and may read its fields. A stop wins even when
    // the condition holds too, and an early wake-up only repeats the test.
    std::unique_lock guard(session.lock);
    while (!session.stop && !until(session)) {
        session.wake.wait_for(guard, std::chrono::milliseconds(kPollMs));
    }
    return session.stop;
}

void Run(std::shared_ptr<SessionRecord> session) {
    platform::LowerCurrentThreadPriority(kBelowNormalSteps);
    const uint32_t intervalMs = session->values.interval * 1000u;
    // A failing start report is retried after a pause that doubles up to the interval.
    uint32_t retryMs = kFirstRetryMs;
    bool stopped = false;
    for (;;) {
        bool ok = false;
        Report(*session, "IGRSTARTGAME", ok);
        if (ok) {
            std::lock_guard guard(session->lock);
            session->lastSuccess = Now();
            session->started = true;
            break;
        }
        const uint32_t failedAt = Now();
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        stopped = WaitOrStop(*session, [&](SessionRecord&) { return Now() - failedAt >= retryMs; });
        if (stopped)
            break;
        // With a 60 s interval the pauses are 1, 2, 4, 8, 16, 32 and then 60 s. The lower bound
        // keeps a 1 s pause even when the interval is 0.
        retryMs =
            std::min(std::max(retryMs * 2, kFirstRetryMs), std::max(intervalMs, kFirstRetryMs));
    }
    while (!stopped) {
        stopped = WaitOrStop(*session,
                             [&](SessionRecord& s) { return Now() - s.lastSuccess >= intervalMs; });
        if (stopped)
            break;
        bool ok = false;
        Report(*session, "IGRHEARTBEAT", ok);
        // Locked only after the send. After a failure with a 60 s interval the time is set 59 s
        // back, so the next try is due in 1 s.
        std::lock_guard guard(session->lock);
        if (ok)
            session->lastSuccess = Now();
        else
            // A failed heartbeat waits a pause too rather than call the library in a loop.
            session->lastSuccess = Now() - intervalMs + std::min(intervalMs, kFirstRetryMs);
    }
    // Reached from both loops, so an end report is sent even if no start report succeeded.
    bool ok = false;
    Report(*session, "IGRENDGAME", ok);
    {
        std::lock_guard guard(session->lock);
        session->done = true;
    }
    SessionList& list = List();
    {
        std::lock_guard guard(list.lock);
        std::erase(list.sessions, session);
    }
    // The reference goes before the count falls, and the count is the last shared thing touched: a
    // waiter that sees 0 knows the thread no longer uses the list or its record.
    session.reset();
    list.running.fetch_sub(1);
}

// The caller holds the list's lock. The flag is set under the session's lock, so a thread about to
// sleep cannot miss the wake-up.
void StopAllLocked(SessionList& list) {
    for (auto& session : list.sessions) {
        std::lock_guard guard(session->lock);
        session->stop = true;
        session->wake.notify_all();
    }
}

}  // namespace

// The first call to List builds the list; the result is not needed here.
void CreateIGRListMutex() {
    List();
}

// A stored id also turns cafe mode on; without one, the mode and id stay as they are.
bool ReadIGRIdFromRegistry() {
    std::optional<std::string> id = ReadStoredValue("noid");
    if (!id)
        return false;
    SetIGRId(*id);
    SetIGRMode(true);
    return true;
}

bool ReadIGRUrlFromRegistry() {
    std::optional<std::string> url = ReadStoredValue("nourl");
    if (!url)
        return false;
    g_cafe.url = *url;
    return true;
}

bool LoadIGRRegistrySettings() {
    // Both reads run before the results are combined, so a missing id does not skip the second
    // value.
    const bool id = ReadIGRIdFromRegistry();
    const bool url = ReadIGRUrlFromRegistry();
    return id && url;
}

bool IsIGRMode() {
    return g_cafe.mode;
}

void SetIGRMode(bool on) {
    g_cafe.mode = on;
}

void SetIGRId(std::string_view id) {
    g_cafe.id = std::string(id);
}

const std::string& GetIGRId() {
    return g_cafe.id;
}

const std::string& GetIGRUrl() {
    return g_cafe.url;
}

// Only the texts are encoded, not the labels: the user name a&b is sent as username=a%26b.
std::string FormatIGRReport(std::string_view command, const CIGRSession& s) {
    std::string out = "command=";
    AppendEncoded(out, command);
    out += "&username=";
    AppendEncoded(out, s.userName);
    out += "&igrID=";
    AppendEncoded(out, s.igrId);
    out += "&contextID=";
    AppendEncoded(out, s.contextId);
    out += "&serviceID=" + std::to_string(s.serviceId);
    if (out.size() > kMaxReport)
        out.resize(kMaxReport);
    return out;
}

void HandleIGRSessionPacket(std::span<const uint8_t> packet) {
    ByteReader r(PacketBody(packet));
    CIGRSession session;
    session.serviceValue = r.U32BE();
    session.interval = r.U32BE();
    session.igrId = std::string(r.FixedText(kIdField));
    session.contextId = std::string(r.FixedText(kContextField));
    session.serviceId = r.U32BE();
    if (!r.Ok()) {
        ReportError("Internet-cafe session packet too short: dropped");
        return;
    }
    // Each address text runs to its NUL; one without a NUL inside the packet is empty.
    for (std::string* text : {&session.firstAddress, &session.secondAddress}) {
        const std::span<const uint8_t> rest = r.Bytes(r.Remaining());
        const auto nul = std::find(rest.begin(), rest.end(), uint8_t{0});
        if (nul != rest.end()) {
            text->assign(rest.begin(), nul);
            // The cut affects only the kept text; the reader still moves past the whole of it.
            if (text->size() > kAddressKept)
                text->resize(kAddressKept);
            r = ByteReader(rest.subspan(static_cast<size_t>(nul - rest.begin()) + 1));
        } else {
            r = ByteReader(std::span<const uint8_t>());
        }
    }
    session.userName = g_AccountName.empty() ? "default" : g_AccountName;
    StoreIGRSession(session);
}

void StoreIGRSession(const CIGRSession& session) {
    // An id that could not be written is not remembered either, so the next packet with it tries
    // again. The session starts in both cases.
    if (session.igrId != g_cafe.id) {
        if (platform::KeyValueStore::User().SetString("noid", session.igrId))
            SetIGRId(session.igrId);
        else
            ReportError("Internet-cafe id not stored: the value store could not be written");
    }
    StartIGRSession(session);
}

void StartIGRSession(const CIGRSession& values) {
    SetIGRMode(true);
    auto session = std::make_shared<SessionRecord>();
    session->values = values;
    SessionList& list = List();
    {
        // Stopping the old sessions and adding the new one happen under one lock, and in this
        // order, so the new one is not stopped with them.
        std::lock_guard guard(list.lock);
        StopAllLocked(list);
        list.sessions.push_back(session);
    }
    // Raised before the thread exists; otherwise a shutdown could see 0 while a thread was
    // starting. The thread is detached, so this count replaces a join.
    list.running.fetch_add(1);
    std::thread(Run, session).detach();
}

void EndAllIGRSessions() {
    SessionList& list = List();
    std::lock_guard guard(list.lock);
    StopAllLocked(list);
}

void WaitIGRSessionsEnded() {
    EndAllIGRSessions();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitEndedMs);
    SessionList& list = List();
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard guard(list.lock);
            const bool ended =
                std::all_of(list.sessions.begin(), list.sessions.end(), [](const auto& session) {
                    std::lock_guard inner(session->lock);
                    // A session that was not asked to stop does not hold up the wait, and an empty
                    // list counts as ended.
                    return !session->stop || session->done;
                });
            if (ended)
                return;
        }
        // Both locks are free during the sleep, since a finishing thread needs them to mark and
        // remove its session.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

// Includes sessions that were told to stop but have not finished.
size_t GetIGRSessionCount() {
    SessionList& list = List();
    std::lock_guard guard(list.lock);
    return list.sessions.size();
}

void ShutdownIGRSessions() {
    EndAllIGRSessions();
    // Has no time limit: it lasts until the last thread has returned from its sends. Only then are
    // the cafe values reset.
    while (List().running.load() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    g_cafe = CafeValues{};
}
