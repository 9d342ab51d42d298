// The messenger's mail windows on the messenger frame: the message list (the hub that owns the
// others), the address book, the recipient picker, the compose window and the read window; one
// of each at a time. Messages are named by their service number, looked up in the store before
// every use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chat/messenger/messenger_gump.h"

class CMessageListGump : public CMessengerGump {
public:
    CMessageListGump(int32_t x, int32_t y, int32_t w, int32_t h);
    ~CMessageListGump() override;
    void OnButton(int32_t id) override;
    bool OnNotify(int32_t code, int32_t data, int32_t index) override;
    void UpdateButtons() override;

private:
    // Removes the selected messages from the smaller to the larger selection end, telling the
    // service; with cards, their senders' address-book entries go as well.
    void DeleteSelected(bool cards);
};

class CAddressBookGump : public CMessengerGump {
public:
    CAddressBookGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h);
    ~CAddressBookGump() override;
    void OnButton(int32_t id) override;
    bool OnNotify(int32_t code, int32_t data, int32_t index) override;
    void UpdateButtons() override;
};

class CRecipientPickerGump : public CMessengerGump {
public:
    CRecipientPickerGump(CGump* owner, int32_t x, int32_t y, int32_t w, int32_t h);
    ~CRecipientPickerGump() override;
    void OnButton(int32_t id) override;

    CGump* owner = nullptr;
};

class CComposeMessageGump : public CMessengerGump {
public:
    // An index that does not apply is -1: the recipient is an address-book index, reply and
    // forward are message-store indexes.
    CComposeMessageGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t recipient, int32_t reply, int32_t forward);
    ~CComposeMessageGump() override;
    void OnTab() override;
    void OnButton(int32_t id) override;
    bool OnNotify(int32_t code, int32_t data, int32_t index) override;
    void UpdateButtons() override;

    // The text that Send queues (type 7), built from the recipient and the fields.
    std::u16string MailText() const;
    bool CanSend() const;

    int32_t recipient = -1;
    bool includeQuote = false;

private:
    void ShowRecipient(bool reply);
};

class CReadMessageGump : public CMessengerGump {
public:
    CReadMessageGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                     int32_t messageIndex);
    ~CReadMessageGump() override;
    void OnButton(int32_t id) override;
    bool OnNotify(int32_t code, int32_t data, int32_t index) override;
    void UpdateButtons() override;

    int32_t messageNumber = 0;

private:
    // The message's store index, or -1 (then the window closes).
    int32_t MessageIndex() const;
};

// The open windows and the body request waiting for its answer.
struct MailWindowState {
    CMessageListGump* messageList = nullptr;
    CAddressBookGump* addressBook = nullptr;
    CRecipientPickerGump* picker = nullptr;
    CMessengerGump* compose = nullptr;
    CReadMessageGump* reader = nullptr;
    // -1 none, 7 reply, 10 forward, 49 read.
    int32_t pendingAction = -1;
    bool bodyRequestedByList = false;
    bool bodyRequestedByReader = false;
};
MailWindowState& GetMailWindows();

inline constexpr int32_t kReadMessageButton = 49;
inline constexpr int32_t kPickRecipient = 50;
inline constexpr const char16_t* kPickRecipientText = u"[Click here to select recipient.]";
inline constexpr const char16_t* kSubjectPlaceholder = u"[Enter message subject here.]";
inline constexpr const char16_t* kBodyPlaceholder = u"[Enter message body here.]\n";
