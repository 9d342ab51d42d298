#include "app/text/name_rules.h"

#include <gtest/gtest.h>

TEST(NameRules, SeparatorsAndNameCharacters) {
    for (char c : {' ', '\'', '-', '.'}) {
        EXPECT_TRUE(IsNameSeparator(c));
        EXPECT_FALSE(IsInvalidNameChar(c));
    }
    for (char c : {'a', 'Z'}) {
        EXPECT_FALSE(IsNameSeparator(c));
        EXPECT_FALSE(IsInvalidNameChar(c));
    }
    for (char c : {'0', '_', ',', '\xE9', '\0'}) {
        EXPECT_TRUE(IsInvalidNameChar(c));
    }
}

TEST(NameRules, AcceptedAndRefusedNames) {
    struct Case {
        const char* name;
        bool refused;
    } cases[] = {
        {"", true},
        {"7Tom", true},
        {"'Tom", true},
        {"Tom_Ann", true},
        {"Tom\xE9", true},
        {"Ann-Lee", false},
        {"O'Neil", false},
        {"Ann--Lee", true},
        {"Tom..Smith", true},
        {"Tom.", false},
        {"Tom..", false},  // the last two bytes are not tested as a pair
        {"Lord Tom", true},
        {"lordling", true},  // leading titles are refused as a beginning of the name
        {"Tom Lord", false},
        {"Seer", true},
        {"Tom the Mage", true},
        {"Magellan", false},
        {"Smithson", false},
        {"Chefren", false},
        {"Tom.Smith", true},
        {"O'smith", true},
        {"Tom smith", true},
        {"Smithson Smith", false},  // only the first occurrence of a word is looked at
        {"Ysolde", true},
        {"Tom Gamemaster", true},
        {"KLVish", false},
        {"Bullshit Bob", true},
        {"Scunthorpe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInvalidCharacterName(c.name), c.refused) << c.name;
    }
    EXPECT_TRUE(IsInvalidCharacterName(nullptr));
}
