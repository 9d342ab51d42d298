// Bytes from the messenger link into its framing and command interpreter, with the message list,
// the address book and the web view open (a GM chat request opens its box, a confirmed one the
// GM chat window): the first two bytes choose where the rest is split into two reads
// (full range), the third the mailbox selection, the rest is what the service sent. The lists
// are drawn from the tables the lines filled, a message row is pressed and the bodies asked for.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "app/data/data_files.h"
#include "app/text/wide_text.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/address_list_gump.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/gms_sock.h"
#include "chat/messenger/mail_window_gumps.h"
#include "chat/messenger/mailbox_list_gump.h"
#include "chat/messenger/message_store.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "gump_fuzz_screen.h"
#include "platform/socket.h"
#include "solid_gump_files.h"
#include "solid_unicode_font.h"

namespace {

volatile size_t g_units = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path dir = fuzzfont::StartWithFonts("qm-fuzz-messenger-");
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required)
            fuzzgump::WriteFile(dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
    }
    std::vector<fuzzgump::SolidGump> arts;
    for (uint32_t id = 2600; id <= 2608; ++id)
        arts.push_back({id, 8, 8, 0x4210});
    for (uint32_t id = 3500; id <= 3508; ++id)
        arts.push_back({id, 4, 4, 0x5294});
    for (uint32_t id = 4000; id <= 4031; ++id)
        arts.push_back({id, 20, 10, 0x1CE7});
    for (uint32_t id :
         {250u, 251u, 252u, 253u, 254u, 256u, 2700u, 2703u, 2708u, 2709u, 2710u, 2711u})
        arts.push_back({id, 8, 8, 0x2529});
    fuzzgump::WriteSolidGumps(dir, arts);
    OpenDataFiles();
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const size_t split = std::min<size_t>(size - 3, static_cast<size_t>(data[0] | (data[1] << 8)));
    const int32_t selection = data[2];
    const std::span<const uint8_t> bytes(data + 3, size - 3);
    CreateGmChatLink();
    // A socket that connects nowhere, so that the lists take the link as up and draw rows.
    GetGmChatLink()->Attach(platform::OpenTcpSocket());
    OpenMessengerGump();
    OpenWebPageGump();
    OpenGMChatGump();
    CMessageListGump* list = GetMailWindows().messageList;
    list->OnButton(kMessengerAddressBook);
    CGMSSock* link = GetGmChatLink();
    link->Feed(bytes.first(split));
    link->Feed(bytes.subspan(split));
    size_t units = 0;
    for (int32_t i = 0; i < MessageStore::Count(); ++i) {
        const auto message = MessageStore::At(i);
        units += message->recipientName.size() + message->senderName.size() +
                 message->subject.size() + message->dateText.size() + message->body.size();
        MessageStore::SetBody(AsciiToWide(std::to_string(message->number)) + u"\r\n\r\nb\r\n.\r\n");
    }
    for (int32_t i = 0; i < AddressBook::Count(); ++i)
        units += AddressDisplayName(*AddressBook::At(i)).size();
    g_units = units;
    // Drawn as the list shows them, then with a group opened and a row read.
    list = GetMailWindows().messageList;
    if (list) {
        list->mailboxList->selectionStart = list->mailboxList->selectionEnd =
            selection % (MessageStore::Count() + 1);
        list->Relayout(-1, -1);
        gumpfuzz::DrawFrame();
        list->OnButton(kReadMessageButton);
    }
    if (CAddressBookGump* book = GetMailWindows().addressBook) {
        book->addressList->selected = selection % (AddressBook::Count() + 1);
        book->addressList->OnChildScrollLine(1, nullptr);
    }
    gumpfuzz::DrawFrame();
    // The list, the web view, the GM chat window and the boxes the lines opened.
    // A window may take others with it, so the search starts again after each.
    for (bool again = true; again;) {
        again = false;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsMessengerGump() || g->IsGMChatGump()) {
                delete g;
                again = true;
                break;
            }
        }
    }
    DestroyGmChatLink();
    MessageStore::Clear();
    AddressBook::Clear();
    SetMessengerListState(kMessengerNotAvailable);
    return 0;
}
