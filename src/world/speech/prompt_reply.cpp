// The server's text prompt and its answer, and the one text prompt object.
#include "app/language/language.h"
#include "app/shell/main_window.h"
#include "net/transport/packet_builders.h"
#include "platform/window.h"
#include "world/speech/speech.h"
#include "world/speech/speech_line.h"

namespace {

// The serial and prompt id are sent back with the answer, and wide selects which reply packet
// carries it.
struct PendingPrompt {
    bool pending = false;
    bool wide = false;
    uint32_t serial = 0;
    uint32_t promptId = 0;
};

PendingPrompt g_prompt;
CTextPrompt* g_textPrompt = nullptr;

// Cuts the text to the reply limit, which the buffer holds with 32 bytes to spare for the other
// fields. A packet that could not be built is not sent.
void SendAsciiReply(int32_t replyType, std::string_view text) {
    std::array<uint8_t, 32 + kPromptReplyMax> buffer{};
    const PacketWriter w = BuildAsciiPromptResponsePacket(
        buffer, g_prompt.serial, g_prompt.promptId, static_cast<uint32_t>(replyType),
        text.substr(0, kPromptReplyMax));
    if (w.Ok()) {
        SendSpeechPacket(w.Packet());
    }
}

void SendWideReply(int32_t replyType, std::u16string_view text) {
    // Two bytes per UTF-16 unit here, so the same limit of 254 units needs twice the text space.
    std::array<uint8_t, 32 + 2 * kPromptReplyMax> buffer{};
    const PacketWriter w = BuildUnicodePromptResponsePacket(
        buffer, g_prompt.serial, g_prompt.promptId, static_cast<uint32_t>(replyType),
        GetLanguageCode(), text.substr(0, kPromptReplyMax));
    if (w.Ok()) {
        SendSpeechPacket(w.Packet());
    }
}

}  // namespace

// There is one slot: a new prompt replaces a waiting one without answering it.
void SetPendingServerPrompt(bool wide, uint32_t serial, uint32_t promptId) {
    g_prompt = {true, wide, serial, promptId};
}

void ClearPendingServerPrompt() {
    g_prompt = {};
}

bool CTextPrompt::IsServerPromptPending() const {
    return g_prompt.pending;
}

void CTextPrompt::SendPromptReply(int32_t replyType, std::string_view text) {
    if (g_prompt.wide) {
        SendWideReply(replyType, std::u16string(text.begin(), text.end()));
    } else {
        SendAsciiReply(replyType, text);
    }
    // Clearing comes after sending because the reply reads its serial and id from the pending
    // prompt. It happens even if nothing was sent, and the redraw comes last so that it shows the
    // empty line in speech mode.
    ClearPendingServerPrompt();
    line_.clear();
    mode_ = kModeSpeech;
    Draw();
}

void CTextPrompt::SendWidePromptReply(int32_t replyType, std::u16string_view text) {
    if (g_prompt.wide) {
        SendWideReply(replyType, text);
    } else {
        std::string ascii;
        for (char16_t c : text) {
            // Other units are dropped, not replaced: "aéb" goes out as "ab".
            if (c < 0x80) {
                ascii.push_back(static_cast<char>(c));
            }
        }
        SendAsciiReply(replyType, ascii);
    }
    ClearPendingServerPrompt();
    line_.clear();
    mode_ = kModeSpeech;
    Draw();
}

void CTextPrompt::FocusMainWindow() {
    if (platform::Window* window = GetMainWindow()) {
        window->Focus();
    }
}

CTextPrompt* GetTextPrompt() {
    return g_textPrompt;
}

// Stores the pointer only; the previous prompt object is not deleted here.
void SetTextPrompt(CTextPrompt* prompt) {
    g_textPrompt = prompt;
}
