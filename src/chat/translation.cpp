/*
 * Sends chat lines to a translation server and hands the answers back to whoever queued them.
 * QueueLine stores a request in the shared g_state, writes it to the socket and returns its id;
 * Poll collects bytes, cuts them into replies and matches them to the stored requests by that id.
 * Enable and the settings must come before Init, which tries to connect once, and QueueLine
 * refuses lines unless that attempt succeeded. Shutdown puts the state back to its starting values
 * but lets the ids run on.
 */
#include "chat/translation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <list>

#include "app/data/byte_reader.h"
#include "app/language/language.h"
#include "app/report/error_box.h"
#include "platform/socket.h"
#include "world/speech/system_message.h"

uint8_t g_TranslationAutomatic[2] = {1, 0};

namespace Translation {
namespace {

constexpr uint32_t kConnectTimeoutMs = 500;
constexpr uint32_t kSendTimeoutMs = 500;
constexpr size_t kReplyHeaderBytes = 12;
constexpr uint16_t kUnmatchedReplyHue = 946;
constexpr int32_t kUnmatchedReplyFont = 3;

// What has to survive until the reply comes: value and name go back to the callback as they were
// given, and id ties the reply to this entry.
struct Request {
    Callback callback = nullptr;
    void* userData = nullptr;
    int32_t value = 0;
    std::string target;
    std::string own;
    std::u16string text;
    std::u16string name;
    uint32_t id = 0;
};

struct State {
    bool initialised = false;
    bool enabled = false;
    bool serverStarted = false;
    std::string ownLanguage;
    std::string targetLanguage;
    uint32_t address = 0;
    uint16_t port = 0;
    std::string translatorName;
    std::string nfwMarker = ">?>";
    std::string topicalGlossaries = "S";
    std::string documentType = "S";
    platform::SocketHandle socket = platform::kNoSocket;
    // Bytes not yet split into replies. They carry over between polls because one reply may arrive
    // in several reads.
    std::vector<uint8_t> received;
    // Newest first.
    std::list<Request> pending;
};

State g_state;
// Request ids run on over the whole run, so a late reply never matches a newer request.
uint32_t g_lastRequestId = 0;

std::string LanguageCode(std::string_view code) {
    std::string out(code.substr(0, 3));
    // Cuts at the first zero character, so "EN" followed by a zero becomes "EN". Without a zero,
    // find gives npos and min falls back to the full length.
    out.resize(std::min<size_t>(out.find('\0'), out.size()));
    return out;
}

// Compares the first two letters without regard to case, so "ENU" and "eng" match. A code shorter
// than two characters matches nothing, so an own language that is not set yet does not block a
// target.
bool SameLanguage(std::string_view a, std::string_view b) {
    if (a.size() < 2 || b.size() < 2) {
        return false;
    }
    for (size_t i = 0; i < 2; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

void Disconnect() {
    if (g_state.socket != platform::kNoSocket) {
        platform::CloseSocket(g_state.socket);
        g_state.socket = platform::kNoSocket;
    }
    // A half-received reply must not be joined to the bytes of a later connection. The pending
    // requests are left in their list.
    g_state.received.clear();
}

// No server program is started here: a server already running on this computer is connected to.
bool LaunchLocalServer() {
    platform::SocketHandle socket = platform::OpenTcpSocket();
    if (socket == platform::kNoSocket) {
        return false;
    }
    // The socket enters g_state only after it has connected. Until then this function has to close
    // it itself, since Disconnect knows only the stored handle.
    if (!platform::ConnectSocket(socket, g_state.address, g_state.port, kConnectTimeoutMs)) {
        platform::CloseSocket(socket);
        return false;
    }
    g_state.socket = socket;
    return true;
}

void SendRequest(const Request& request) {
    if (g_state.socket == platform::kNoSocket) {
        return;
    }
    const auto message = BuildRequest(request.id, request.target, request.own, request.text);
    // A failed send may have left part of a message on the stream, after which the server could no
    // longer tell where the next one starts, so the connection is given up.
    if (!platform::SendAll(g_state.socket, message, kSendTimeoutMs)) {
        Disconnect();
    }
}

void DeliverReply(uint32_t id, std::u16string_view translation) {
    auto it = std::find_if(g_state.pending.begin(), g_state.pending.end(),
                           [id](const Request& r) { return r.id == id; });
    // An id with no stored request still has its text shown, as a system message marked with the
    // own language.
    if (it == g_state.pending.end()) {
        ShowWideMessage(kUnmatchedReplyHue, kUnmatchedReplyFont, translation, g_state.ownLanguage);
        return;
    }
    // The request leaves the list before its callback runs, which may queue or cancel others.
    Request done = std::move(*it);
    g_state.pending.erase(it);
    // A cancelled request has a null callback: its reply ends here, with the entry already removed
    // and nothing shown.
    if (done.callback) {
        done.callback(done.userData, done.value, done.name, translation);
    }
}

// Splits the received bytes into replies: 12 bytes of header, then UTF-16 units up to a zero unit.
void TakeReplies() {
    std::vector<uint8_t>& buffer = g_state.received;
    size_t start = 0;
    for (;;) {
        const size_t available = buffer.size() - start;
        // The shortest complete reply is 14 bytes: the 12-byte header and the zero unit of an
        // empty text.
        if (available < kReplyHeaderBytes + 2) {
            break;
        }
        ByteReader reader(std::span<const uint8_t>(buffer).subspan(start));
        const uint32_t id = reader.U32LE();
        // The id took 4 of the 12 header bytes; the other 8 are passed over unread.
        reader.Skip(8);
        std::u16string text;
        bool ended = false;
        while (reader.Remaining() >= 2) {
            const char16_t unit = reader.U16LE();
            if (unit == 0) {
                ended = true;
                break;
            }
            text.push_back(unit);
        }
        // Without the zero unit the reply is still incomplete, so its bytes wait for the next
        // Poll. Past kMaxReplyBytes the whole buffer is dropped instead, which keeps a reply that
        // never ends from growing it without limit.
        if (!ended) {
            if (available > kMaxReplyBytes) {
                start = buffer.size();
            }
            break;
        }
        // Position counts from the start of this reply: for "Hi" it is 12 + 4 + 2 = 18, which is
        // where the next header begins.
        start += reader.Position();
        DeliverReply(id, text);
    }
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(start));
}

}  // namespace

std::vector<uint8_t> BuildRequest(uint32_t id, std::string_view target, std::string_view own,
                                  std::u16string_view text) {
    std::vector<uint8_t> out;
    // A request header has the same 12 bytes as a reply header: 4 for the id and four units of 2.
    // With its zero unit, the text "Hi" makes 12 + 2 * 3 = 18 bytes.
    out.reserve(kReplyHeaderBytes + 2 * (text.size() + 1));
    auto unit = [&out](uint16_t u) {
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
    };
    // The low half goes first and each unit is written low byte first, so id 0x00010002 becomes 02
    // 00 01 00, the order TakeReplies reads with U32LE.
    unit(static_cast<uint16_t>(id));
    unit(static_cast<uint16_t>(id >> 16));
    unit(GetLanguageTranslationCode(target));
    // The third letter of the code travels in a unit of its own, as zero when the code has only
    // two letters.
    unit(target.size() > 2 ? static_cast<uint8_t>(target[2]) : 0);
    unit(GetLanguageTranslationCode(own));
    unit(own.size() > 2 ? static_cast<uint8_t>(own[2]) : 0);
    for (char16_t u : text) {
        unit(u);
    }
    unit(0);
    return out;
}

void Enable() {
    g_state.enabled = true;
}

void Init() {
    if (g_state.initialised) {
        return;
    }
    // Set even when the client is not enabled, so calling Enable afterwards and then Init again
    // does not connect; Shutdown has to come in between.
    g_state.initialised = true;
    if (!g_state.enabled) {
        return;
    }
    // If either half is missing, both are replaced: a port set without an address gives way to
    // kDefaultPort.
    if (g_state.address == 0 || g_state.port == 0) {
        g_state.address = kDefaultAddress;
        g_state.port = kDefaultPort;
    }
    if (g_state.translatorName.empty()) {
        g_state.translatorName = "Systran";
    }
    if (g_state.address == kDefaultAddress) {
        g_state.serverStarted = LaunchLocalServer();
    } else {
        ShowErrorBox("Translation server must be on this computer", "Language Translation Server",
                     false);
    }
}

void Shutdown() {
    // The socket must be closed before the state is overwritten, or its handle would be lost.
    Disconnect();
    // The run's settings go with the client, so that the next Init starts from the same place.
    const uint32_t lastId = g_lastRequestId;
    // Requests still pending are discarded without calling their callbacks. Since enabled becomes
    // false again, Enable must be called before the next Init.
    g_state = State{};
    g_lastRequestId = lastId;
}

void Poll() {
    if (!g_state.initialised || !g_state.enabled || g_state.socket == platform::kNoSocket) {
        return;
    }
    // One call reads at most 1024 bytes, so a longer reply is put together over several calls.
    std::array<uint8_t, kReceiveSize> chunk;
    const platform::SocketResult result = platform::ReceiveFromSocket(g_state.socket, chunk);
    if (result.status == platform::SocketStatus::Closed ||
        result.status == platform::SocketStatus::Failed) {
        Disconnect();
        return;
    }
    if (result.status != platform::SocketStatus::Done) {
        return;
    }
    g_state.received.insert(g_state.received.end(), chunk.begin(),
                            chunk.begin() + static_cast<std::ptrdiff_t>(result.bytes));
    TakeReplies();
}

void SetLanguageCode(std::string_view code) {
    g_state.ownLanguage = LanguageCode(code);
}

void SetServerAddress(uint32_t address) {
    g_state.address = address;
}

void SetServerPort(uint16_t port) {
    g_state.port = port;
}

void SetTranslatorName(std::string_view name) {
    g_state.translatorName = name;
}

void SetNFWMarker(std::string_view marker) {
    g_state.nfwMarker = marker.substr(0, 15);
}

void SetTopicalGlossaries(std::string_view glossaries) {
    g_state.topicalGlossaries = glossaries.substr(0, 1);
}

void SetDocumentType(std::string_view type) {
    g_state.documentType = type.substr(0, 1);
}

bool SetTargetLanguage(std::string_view code) {
    const std::string target = LanguageCode(code);
    // A refused code leaves the earlier target in place. The check uses the own language of this
    // moment, so SetLanguageCode belongs before this call.
    if (target.empty() || SameLanguage(target, g_state.ownLanguage)) {
        return false;
    }
    g_state.targetLanguage = target;
    return true;
}

int32_t QueueLine(std::u16string_view name, std::u16string_view text, Callback callback,
                  void* userData, int32_t value) {
    if (!g_state.initialised || !g_state.enabled || !g_state.serverStarted) {
        return -1;
    }
    // Compared again here because the own language may have changed since SetTargetLanguage
    // accepted the target.
    if (g_state.targetLanguage.empty() ||
        SameLanguage(g_state.targetLanguage, g_state.ownLanguage) || text.empty()) {
        return -1;
    }
    Request request;
    request.callback = callback;
    request.userData = userData;
    request.value = value;
    request.target = g_state.targetLanguage;
    request.own = g_state.ownLanguage;
    request.text = text;
    request.name = name;
    request.id = ++g_lastRequestId;
    // The id is returned as an int32_t in which -1 means refusal, so it has to stay between 1 and
    // INT32_MAX. The step to 0x80000000 starts again at 1.
    if (request.id == 0 || request.id > static_cast<uint32_t>(INT32_MAX)) {
        request.id = g_lastRequestId = 1;
    }
    // After the move the local request is no longer usable, so the send and the returned id both
    // read the stored entry.
    g_state.pending.push_front(std::move(request));
    SendRequest(g_state.pending.front());
    return static_cast<int32_t>(g_state.pending.front().id);
}

// The requests stay until their replies come, so that a late reply is dropped quietly instead
// of being shown as a reply nobody asked for.
void CancelRequests(const void* userData) {
    for (Request& request : g_state.pending) {
        // Null counts as a value like any other: passing it silences the requests that were queued
        // with null user data.
        if (request.userData == userData) {
            request.callback = nullptr;
            request.userData = nullptr;
        }
    }
}

size_t PendingRequestCount() {
    return g_state.pending.size();
}

}  // namespace Translation
