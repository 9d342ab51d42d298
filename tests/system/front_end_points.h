// Window points of the front end's controls on the demo data set, as its screens place them:
// the main menu's intro button, the login fields, the forward and back arrows, the server list's
// second row, the character selection's first row, its New and delete buttons and the delete
// question's accept button.
#pragma once

namespace systemtest::front {

struct Point {
    int x, y;
};

inline constexpr Point kIntroButton{64, 317};
inline constexpr Point kAccountField{400, 355};
inline constexpr Point kPasswordField{400, 395};
inline constexpr Point kForwardArrow{628, 448};
inline constexpr Point kBackArrow{594, 443};
// The server list's rows are as tall as the demo's field font, 18 pixels: Orrin, the second.
inline constexpr Point kSecondServer{240, 130};
inline constexpr Point kFirstCharacter{240, 165};
inline constexpr Point kNewButton{204, 403};
inline constexpr Point kDeleteButton{422, 403};
inline constexpr Point kDeleteYes{230, 282};

// A new screen changes most of the window; a tooltip coming or going changes far less.
inline constexpr int kNewScreen = 20000;

}  // namespace systemtest::front
