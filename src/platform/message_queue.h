// The program's message queue: records with the meanings of the window messages the client
// handles, posted from any thread and taken in order by the main loop on the main thread. The
// window's input (keys, text, mouse, focus, size, close) arrives here too, translated from the
// window system's events when the queue is read.
#pragma once

#include <cstdint>

namespace platform {

struct Message {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// Message numbers, as the window messages they stand for.
inline constexpr uint32_t kMessageCreate = 0x0001;
inline constexpr uint32_t kMessageDestroy = 0x0002;
// lParam: client width in the low word, height in the high word.
inline constexpr uint32_t kMessageSize = 0x0005;
// wParam: kActivateInactive, kActivateActive or kActivateClickActive.
inline constexpr uint32_t kMessageActivate = 0x0006;
inline constexpr uint32_t kMessagePaint = 0x000F;
inline constexpr uint32_t kMessageClose = 0x0010;
// wParam: the exit code.
inline constexpr uint32_t kMessageQuit = 0x0012;
// wParam: the virtual key; lParam: the key flags (kKeyFlag...).
inline constexpr uint32_t kMessageKeyDown = 0x0100;
inline constexpr uint32_t kMessageKeyUp = 0x0101;
// wParam: one UTF-16 unit.
inline constexpr uint32_t kMessageChar = 0x0102;
inline constexpr uint32_t kMessageSysKeyDown = 0x0104;
inline constexpr uint32_t kMessageSysKeyUp = 0x0105;
inline constexpr uint32_t kMessageSysChar = 0x0106;
// wParam: the command id in the low word.
inline constexpr uint32_t kMessageCommand = 0x0111;
// wParam: the timer id.
inline constexpr uint32_t kMessageTimer = 0x0113;
// Mouse messages: lParam holds x in the low word and y in the high word (signed), in the
// pixels of the back buffer.
inline constexpr uint32_t kMessageMouseMove = 0x0200;
inline constexpr uint32_t kMessageLButtonDown = 0x0201;
inline constexpr uint32_t kMessageLButtonUp = 0x0202;
inline constexpr uint32_t kMessageRButtonDown = 0x0204;
inline constexpr uint32_t kMessageRButtonUp = 0x0205;
inline constexpr uint32_t kMessageMButtonDown = 0x0207;
inline constexpr uint32_t kMessageMButtonUp = 0x0208;
// wParam: the signed wheel delta in the high word, 120 per notch away from the user.
inline constexpr uint32_t kMessageMouseWheel = 0x020A;
inline constexpr uint32_t kMessageHotKey = 0x0312;
// A MIDI song's end: wParam is one of the kMciNotify codes, lParam the player's device id.
inline constexpr uint32_t kMessageMciNotify = 0x3B9;
inline constexpr uint32_t kMessageUser = 0x0400;

inline constexpr uintptr_t kMciNotifySuccessful = 0x1;

inline constexpr uintptr_t kActivateInactive = 0;
inline constexpr uintptr_t kActivateActive = 1;
inline constexpr uintptr_t kActivateClickActive = 2;

// Key flags: the previous key state (set for an auto-repeat), Alt held.
inline constexpr intptr_t kKeyFlagRepeat = intptr_t{1} << 30;
inline constexpr intptr_t kKeyFlagAlt = intptr_t{1} << 29;

inline intptr_t MakePointParam(int32_t x, int32_t y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                 static_cast<uint32_t>(x & 0xFFFF));
}
inline int32_t PointParamX(intptr_t lParam) {
    return static_cast<int16_t>(lParam & 0xFFFF);
}
inline int32_t PointParamY(intptr_t lParam) {
    return static_cast<int16_t>((lParam >> 16) & 0xFFFF);
}

// Safe from any thread; wakes a main loop that waits in WaitForMessage.
void PostMessage(const Message& message);
// Takes the oldest message, after turning the window system's waiting events into messages;
// false when the queue is empty.
bool PeekMessage(Message& message);
// Takes the oldest message without reading the window system again.
bool PeekQueuedMessage(Message& message);
// Takes the oldest message of the kind given, wherever it waits in the queue, and leaves the
// others in their order; false when none waits.
bool PeekMessageOfKind(Message& message, uint32_t kind);
// Returns once a message waits or timeoutMs have passed; true when a message waits.
bool WaitForMessage(uint32_t timeoutMs);
// Posts kMessageQuit with the exit code.
void PostQuitMessage(int32_t exitCode);
// Drops every waiting message.
void ClearMessages();

}  // namespace platform
