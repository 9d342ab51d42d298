// The HTML engine's tests: the fonts of test_fonts.h in a data directory of their own, the
// space 3 pixels, and the visited-link list empty at the start and again at the end.
#pragma once

#include <gtest/gtest.h>

#include "gfx/text/unicode_font.h"
#include "gump/html/html_document.h"
#include "testkit/data_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/gump/test_fonts.h"

class HtmlFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteTestUnicodeFonts(dir);
        LoadUnicodeFonts();
        SetSpaceWidth(3);
        InitHtmlVisitedLinks();
    }

    void TearDown() override {
        UnloadUnicodeFonts();
        ShutdownHtmlVisitedLinks();
    }

    testkit::TempUserDirs userDirs;
    testkit::FileManagerDataDir dir;
};
