// How large the main window is shown on a desktop and where it goes on it.
#include <gtest/gtest.h>

#include "platform/desktop.h"

TEST(WindowPlacement, TheScaleIsTheLargestWholeFactorThatFitsWithTheFrame) {
    struct Case {
        int32_t areaW, areaH, expected;
    } cases[] = {
        {640, 480, 1},    // the view itself does not fit with a frame: still shown plainly
        {1024, 768, 1},   // 960 + the frame is more than 768
        {1280, 1024, 2},  // 960 + 64 fits exactly
        {1280, 1023, 1},  // one row short
        {1920, 1048, 2},  // a 1080 desktop with a panel
        {1279, 1200, 1},  // one column short
        {2560, 1400, 2}, {3840, 2100, 4}, {0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::WindowScaleToFit(c.areaW, c.areaH, 640, 480), c.expected)
            << c.areaW << "x" << c.areaH;
    }
    EXPECT_EQ(platform::WindowScaleToFit(1920, 1080, 0, 480), 1);
}

TEST(WindowPlacement, TheWindowIsCentredWithRoomForItsTitleBar) {
    struct Case {
        platform::DesktopArea area;
        int32_t w, h, x, y;
    } cases[] = {
        {{0, 0, 1920, 1080}, 1280, 960, 320, 60},        // centred: 60 rows above for the title
        {{0, 32, 1920, 1048}, 1280, 960, 320, 32 + 48},  // less spare than twice the title bar
        {{0, 0, 1024, 768}, 640, 480, 192, 144},
        {{0, 0, 640, 500}, 640, 480, 0, 20},  // as low as it fits
        {{0, 0, 640, 480}, 640, 480, 0, 0},
        {{100, 50, 600, 400}, 640, 480, 100, 50},  // larger than the area: its corner
    };
    for (const Case& c : cases) {
        int32_t x = -1, y = -1;
        platform::PlaceWindowInArea(c.area, c.w, c.h, x, y);
        EXPECT_EQ(x, c.x) << c.area.width << "x" << c.area.height;
        EXPECT_EQ(y, c.y) << c.area.width << "x" << c.area.height;
    }
}
