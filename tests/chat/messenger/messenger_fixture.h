// What the messenger tests share: a link attached to a test peer on loopback (the link opens
// nothing itself), pumping both until a condition holds, and the module state put back after.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/gms_sock.h"
#include "chat/messenger/message_store.h"
#include "testkit/messenger_peer.h"

namespace messengertest {

inline std::vector<uint8_t> Line(std::u16string_view text, int zeros = 1) {
    return testkit::MessengerLine(text, zeros);
}

class MessengerLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGmChatLink();
        ASSERT_NE(peer.Port(), 0);
        GetGmChatLink()->Attach(peer.ConnectClient());
        ASSERT_TRUE(GetGmChatLink()->IsOpen());
    }
    void TearDown() override {
        DestroyGmChatLink();
        MessageStore::Clear();
        AddressBook::Clear();
        SetMessengerListState(kMessengerNotAvailable);
        SetMessengerAccountNumber(-1);
        g_MessengerMailDomain.clear();
    }

    // Polls the link and the peer until done() holds (at most about two seconds).
    bool PumpUntil(const std::function<bool()>& done) {
        for (int pass = 0; pass < 400; ++pass) {
            PollGmChatLink();
            peer.Poll();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Sends the bytes and pumps until the link has read them all.
    void Deliver(std::span<const uint8_t> bytes) {
        ASSERT_TRUE(peer.Send(bytes));
        const uint64_t target = GetGmChatLink()->BytesReceived() + bytes.size();
        ASSERT_TRUE(PumpUntil([&] { return GetGmChatLink()->BytesReceived() >= target; }));
    }
    // The lines the peer got, once it has at least `count`.
    std::vector<std::u16string> LinesAtPeer(size_t count) {
        PumpUntil([&] { return peer.ReceivedLines().size() >= count; });
        return peer.ReceivedLines();
    }

    testkit::MessengerPeer peer;
};

}  // namespace messengertest
