// Window points of the front end's controls on the demo data set, as its screens place them:
// the main menu's intro button, the login fields, the forward arrow, the character selection's
// first row, its delete button and the delete question's accept button.
#pragma once

namespace systemtest::front {

struct Point {
    int x, y;
};

inline constexpr Point kIntroButton{64, 317};
inline constexpr Point kAccountField{400, 355};
inline constexpr Point kPasswordField{400, 395};
inline constexpr Point kForwardArrow{628, 448};
inline constexpr Point kFirstCharacter{240, 165};
inline constexpr Point kDeleteButton{422, 403};
inline constexpr Point kDeleteYes{230, 282};

}  // namespace systemtest::front
