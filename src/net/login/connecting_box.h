// The message box shown while logging in, which the login packet handlers close; its destructor
// and its OK action clear the pointer.
#pragma once

class CGump;

extern CGump* ConnectingBox;
