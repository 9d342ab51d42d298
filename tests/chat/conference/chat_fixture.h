// What the conference chat and text popup tests share: the headless harness with small arts for
// every chat picture, the test fonts as the chat and popup fonts, a synthetic "chat" table, a
// current game connection whose send queue records what the client sends, and the chat's
// packets through the real dispatch table.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "app/language/string_table.h"
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "app/shell/main_loop.h"
#include "chat/conference/chat_gump.h"
#include "chat/conference/chat_text.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/gump_harness.h"
#include "testkit/language_files.h"
#include "tests/gump/test_fonts.h"

namespace chattest {

using Bytes = std::vector<uint8_t>;

// Frame strips 4 x 3 (2700) and 3 x 4 (2701), arrows 16 x 16 over a track 16 wide, the grip 6 x 6,
// buttons 8 x 8, OK 12 x 8, the minimized picture 20 x 16 and its mark 6 x 6.
inline constexpr uint16_t kMinimizedColour = 0x0421;
inline constexpr uint16_t kAlertColour = 0x7C00;

// The chat table's entries by number; the rest are empty.
inline std::map<int32_t, std::u16string> DefaultChatStrings() {
    return {
        {0, u"New conference"},   {1, u"No conference"},
        {2, u"Commands"},         {3, u"Private"},
        {4, u"Ignore"},           {5, u"List"},
        {16, u"Chat name?"},      {17, u"Name"},
        {18, u"New conference?"}, {19, u"Name"},
        {20, u"Password"},        {21, u"%1 joined %2"},
        {22, u"%1 left %"},       {23, u"%1 was kicked"},
        {57, u"<%1> %2"},         {58, u"[%1] %2"},
        {59, u"*%1* %2"},         {60, u"Topic %1: %2"},
        {65, u"/join "},          {66, u"/Conf "},
        {68, u"/msg "},           {71, u"/ignore "},
        {84, u"/list$"},          {90, u"x"},
        {94, u"Welcome to chat"}, {95, u"You joined %1 (%x)"},
        {96, u"Whom?"},           {97, u"Who to ignore?"},
    };
}

class ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Colours();
        for (int32_t art = 250; art <= 253; ++art) {
            harness.AddSolidGumpArt(static_cast<uint32_t>(art), 16, 16, 0x0300);
        }
        harness.AddSolidGumpArt(254, 10, 20, 0x0400);
        harness.AddSolidGumpArt(256, 16, 4, 0x0100);
        harness.AddSolidGumpArt(2700, 4, 3, 0x0200);
        harness.AddSolidGumpArt(2701, 3, 4, 0x0210);
        harness.AddSolidGumpArt(2703, 6, 6, 0x0500);
        for (uint32_t art : {2708u, 2709u, 2710u, 2711u}) {
            harness.AddSolidGumpArt(art, 8, 8, 0x0600);
        }
        harness.AddSolidGumpArt(2714, 12, 8, 0x0700);
        harness.AddSolidGumpArt(2715, 12, 8, 0x0700);
        harness.AddSolidGumpArt(2642, 20, 16, kMinimizedColour);
        harness.AddSolidGumpArt(2643, 6, 6, kAlertColour);
        WriteTestUnicodeFonts(harness.DataDir());
        WriteChatTable(DefaultChatStrings());
        AddData();
        harness.OpenData();
        LoadUnicodeFonts();
        SetSpaceWidth(3);
        g_ChatFontNumber = 1;
        g_ChatSpaceWidth = 3;
        g_ChatAntiAlias = 0;
        g_ChatColorText = 0x0011;
        g_ChatColorName = 0x0012;
        g_ChatColorOpsText = 0x0013;
        g_ChatColorOpsName = 0x0014;
        g_ChatColorMutedText = 0x0015;
        g_ChatColorMutedName = 0x0016;
        g_ChatColorSelfText = 0x0017;
        g_ChatColorSelfName = 0x0018;
        g_ChatColorSystemMessage = 0x0019;
        g_ChatColorMenuOption = 0x001A;
        g_ChatColorInput = 0x001B;
        ResetChatStrings();
        CreateGameConnection();
        SetGamePhase(true);
    }
    void TearDown() override {
        delete GetChatGump();
        ShutdownConnections();
        ResetChatStrings();
        FreeStringTables();
        UnloadUnicodeFonts();
        RestoreColours(saved_);
    }

    // Files a derived fixture adds to the data directory before it is opened.
    virtual void AddData() {}

    // Written before OpenData, or after it followed by ResetChatStrings and FreeStringTables.
    void WriteChatTable(const std::map<int32_t, std::u16string>& entries) {
        testkit::StringTableSpec spec;
        spec.tableName = "chat";
        spec.characterSize = 2;
        const int32_t count = entries.empty() ? 0 : entries.rbegin()->first + 1;
        spec.strings.assign(static_cast<size_t>(count), u"");
        for (const auto& [entry, text] : entries) {
            spec.strings[static_cast<size_t>(entry)] = text;
        }
        harness.DataDir().Write("chat.enu", testkit::WriteStringTableIff(spec));
    }

    void Dispatch(std::span<const uint8_t> packet) {
        GetCurrentConnection()->DispatchPacket(packet);
    }
    Bytes Sent() const {
        const auto queue = GetCurrentConnection()->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }
    // A fresh connection with an empty send queue.
    void ResetSent() {
        ShutdownConnections();
        CreateGameConnection();
        SetGamePhase(true);
    }

    testkit::GumpHarness harness;

private:
    struct SavedColours {
        int32_t font, space, text, name, opsText, opsName, mutedText, mutedName, selfText, selfName,
            system, menu, input;
        uint8_t antiAlias;
    };
    static SavedColours Colours() {
        return {g_ChatFontNumber,     g_ChatSpaceWidth,         g_ChatColorText,
                g_ChatColorName,      g_ChatColorOpsText,       g_ChatColorOpsName,
                g_ChatColorMutedText, g_ChatColorMutedName,     g_ChatColorSelfText,
                g_ChatColorSelfName,  g_ChatColorSystemMessage, g_ChatColorMenuOption,
                g_ChatColorInput,     g_ChatAntiAlias};
    }
    static void RestoreColours(const SavedColours& s) {
        g_ChatFontNumber = s.font;
        g_ChatSpaceWidth = s.space;
        g_ChatColorText = s.text;
        g_ChatColorName = s.name;
        g_ChatColorOpsText = s.opsText;
        g_ChatColorOpsName = s.opsName;
        g_ChatColorMutedText = s.mutedText;
        g_ChatColorMutedName = s.mutedName;
        g_ChatColorSelfText = s.selfText;
        g_ChatColorSelfName = s.selfName;
        g_ChatColorSystemMessage = s.system;
        g_ChatColorMenuOption = s.menu;
        g_ChatColorInput = s.input;
        g_ChatAntiAlias = s.antiAlias;
    }
    SavedColours saved_{};
};

}  // namespace chattest
