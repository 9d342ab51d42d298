// Whether the game world is shown: set when the login completes, cleared by the front end.
#pragma once

#include <cstdint>

extern int32_t InWorldFlag;
