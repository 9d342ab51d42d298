// The messenger's mail windows on the messenger frame: the message list (the hub that owns the
// others), the address book, the recipient picker, the compose and greeting card windows and the
// read window; one of each at a time. Messages are named by their service number, looked up in
// the store before every use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chat/messenger/messenger_gump.h"

struct MessengerMail;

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

// What the compose and greeting card windows share: the one open writing window (opening one
// destroys the other), the recipient picked from the address book through the to field, the
// From value that follows it, the discard confirmation on cancel, and the mail text.
class CMailEditorGump : public CMessengerGump {
public:
    CMailEditorGump();
    ~CMailEditorGump() override;
    // 50 (the to field) opens a recipient picker; send queues the mail (type 7) and closes the
    // window; cancel asks before discarding.
    void OnButton(int32_t id) override;
    // 50 (an entry picked) becomes the recipient; 4 (discard confirmed) closes the window.
    bool OnNotify(int32_t code, int32_t data, int32_t index) override;
    // Send is enabled only when the mail can go.
    void UpdateButtons() override;
    // A press raises an open recipient picker with the window.
    void OnLButtonDown(int32_t x, int32_t y) override;

    virtual bool CanSend() const = 0;
    // The text that Send queues.
    virtual std::u16string MailText() const = 0;

    // The picked address-book index, -1 when none.
    int32_t recipient = -1;

protected:
    // The recipient's display name (the pick prompt without one) into the to field, or as the
    // plain to value without a field; From becomes the account name for an online recipient,
    // else the character of the shard.
    void ShowRecipient();
    // The mail text to the recipient written out: From, the subject unless it is still the
    // placeholder, an empty line and the body's first text.
    std::u16string WriteMail(std::u16string_view address, std::u16string_view name,
                             std::u16string_view status) const;
};

class CComposeMessageGump : public CMailEditorGump {
public:
    // An index that does not apply is -1: the recipient is an address-book index, reply and
    // forward are message-store indexes.
    CComposeMessageGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                        int32_t recipient, int32_t reply, int32_t forward);
    void OnTab() override;
    // 14 shows or hides the quoted message; the rest as every writing window.
    void OnButton(int32_t id) override;

    // To the recipient, with the quoted parts of the body while include quote is on.
    std::u16string MailText() const override;
    // A recipient and a body that is not the placeholder.
    bool CanSend() const override;

    bool includeQuote = false;
};

class CGreetingCardGump : public CMailEditorGump {
public:
    // The mail's card flags, recipient, subject, body and title (its sender address is unused).
    CGreetingCardGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                      const MessengerMail& card);
    void OnTab() override;

    // To the picked entry, else to the given recipient with the status "dummy".
    std::u16string MailText() const override;
    // A recipient (picked, or fixed by the caller) and a body that is not the placeholder in
    // either form.
    bool CanSend() const override;

    bool chooseRecipient = false;
    std::u16string address;
    std::u16string name;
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
// The greeting card's body placeholder, without the line break.
inline constexpr std::u16string_view kCardBodyPlaceholder = u"[Enter message body here.]";
