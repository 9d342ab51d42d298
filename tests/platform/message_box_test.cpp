/*
 * Checks that message boxes reach a recording sink while one exists, and standard error when there
 * is no display. The sink works by its lifetime: constructing it diverts the boxes and destroying
 * it brings the real ones back, so tests need no other hook.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "testkit/message_box_sink.h"
#include "testkit/scoped_env.h"

using platform::MessageBoxKind;

TEST(MessageBox, SinkRecordsEveryBoxWithItsKind) {
    testkit::RecordingMessageBoxSink sink;
    platform::ShowMessageBox("fatal: ", "disk full\n", MessageBoxKind::Error);
    platform::ShowMessageBox("ERROR", "Another instance of QM is already running.",
                             MessageBoxKind::Warning);
    // Without a kind argument the box counts as Info.
    platform::ShowMessageBox("", "Welcome");
    auto boxes = sink.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "fatal: ");
    EXPECT_EQ(boxes[0].text, "disk full\n");
    EXPECT_EQ(boxes[0].kind, MessageBoxKind::Error);
    EXPECT_EQ(boxes[1].kind, MessageBoxKind::Warning);
    EXPECT_EQ(boxes[2].kind, MessageBoxKind::Info);
}

TEST(MessageBox, WithoutDisplayTheBoxGoesToStderrOneLineEach) {
    // Both variables must be unset, since either could lead to a display.
    testkit::ScopedEnv noX11("DISPLAY", nullptr);
    testkit::ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    {
        // Once the recording sink is gone the real boxes are back.
        testkit::RecordingMessageBoxSink sink;
    }
    // A title that already ends in a colon and space gets no second one, and text that ends in a
    // line break gets no extra one. An empty title drops the separator, while an empty text keeps
    // it.
    struct Case {
        const char* title;
        const char* text;
        const char* expected;
    } cases[] = {
        {"fatal: ", "disk full\n", "fatal: disk full\n"},
        {"ERROR", "Another copy", "ERROR: Another copy\n"},
        {"", "plain", "plain\n"},
        {"Out of memory", "", "Out of memory: \n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        platform::ShowMessageBox(c.title, c.text, MessageBoxKind::Error);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected) << c.title;
    }
}
