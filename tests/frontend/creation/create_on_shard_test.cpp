// A character made through the real pages on the test shard: the selection's New, a ready-made
// profession, the name typed into the appearance page and the accept arrow send the create
// request; the shard enters the world with the new character, and the next login lists it.
#include <gtest/gtest.h>

#include "frontend/character_select_gump.h"
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/creation/profession_widgets.h"
#include "frontend/server_select_gump.h"
#include "gump/controls/input_control.h"
#include "net/login/login_flow.h"
#include "tests/frontend/creation/creation_fixture.h"
#include "tests/frontend/shard_fixture.h"

namespace {

class CreateOnShardTest : public fronttest::WithTestShard<creationtest::CreationTest> {
protected:
    // Logs in and picks the first shard: the character selection comes up.
    void LogIn() {
        ASSERT_TRUE(ConnectToLoginServer());
        VerifyAccount("alice", "pw", 0);
        ASSERT_TRUE(Run([] { return GetServerSelection() != nullptr; }));
        static_cast<CServerSelectGump*>(GetServerSelection())->SelectServer(1, {});
        ASSERT_TRUE(Run([] { return !CharacterSelectionEntries().empty(); }));
        ASSERT_NE(GetCharacterSelectGump(), nullptr);
    }
    static bool Lists(const std::string& name) {
        for (const auto& [listed, slot] : CharacterSelectionEntries())
            if (listed == name)
                return true;
        return false;
    }
};

TEST_F(CreateOnShardTest, ACharacterMadeOnThePagesIsListedAtTheNextLogin) {
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(Lists("Wren"));
    ClickOn(GetCharacterSelectGump()->newButton);
    CProfessionGump* page = GetProfessionGump();
    ASSERT_NE(page, nullptr);
    CProfessionButtonGump* bard = nullptr;
    for (CProfessionButtonGump* b : page->buttons)
        if (b->profession != nullptr && b->profession->name == "bard")
            bard = b;
    ASSERT_NE(bard, nullptr);
    ClickOn(bard);
    CCharCreationGump* look = GetCharCreationGump();
    ASSERT_NE(look, nullptr);
    ClickOn(look->nameField, 20, 10);
    for (char c : std::string("Wren"))
        look->nameField->OnKey(static_cast<uint8_t>(c));
    harness.Click(615, 440);

    ASSERT_TRUE(Run([&] {
        const std::vector<std::string> listed = shard->Characters("alice");
        return std::find(listed.begin(), listed.end(), "Wren") != listed.end();
    }));
    ASSERT_TRUE(Run([] { return InWorldFlag == 1; }));
    EXPECT_EQ(g_CharacterName, "Wren");
    EXPECT_EQ(GetCharCreationGump(), nullptr) << "the world start deletes the creation pages";

    ShutdownConnections();
    InWorldFlag = 0;
    LogIn();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Lists("Wren"));
    EXPECT_TRUE(Lists("Bram"));
}

}  // namespace
