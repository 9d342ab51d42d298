// The staff help queue as other windows see it.
#pragma once

#include <cstdint>

// The serial of the player whose help call the help page shows (packet 0xC3); 0 for none.
extern uint32_t HelpQueueCustomerSerial;
// The call page's right-button menu of staff commands, at the cursor.
void ShowCallPageMenu();
