// Least forms of application-core services whose own Parts are not built yet.
#include "app/settings.h"

uint8_t g_Use565 = 0;
int32_t g_CensoredBloodColor = 0x03E0;
