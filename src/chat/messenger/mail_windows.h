// The messenger's mail windows as the link and the tables reach them: the message list (the
// hub), the address book, the recipient picker, the compose, greeting card and read windows.
#pragma once

#include <cstdint>

struct MessengerMail;

bool IsMessageListOpen();
// A requested body arrived for the message at index: opens what the pending request asked for.
void OpenPendingMessageWindow(int32_t index);
// A greeting card window under the message list for a mail with a card flag set.
void OpenGreetingCard(const MessengerMail& mail);
// Paperdolls are marked for redraw; the message list, read and compose windows laid out again.
void RefreshMessengerGumps();
// The open message list's mailbox list, and the address lists of the address book and the
// recipient picker, drawn again from the tables.
void RedrawMailboxList();
void RedrawAddressLists();
