// The objects attached to mobiles.
#pragma once

// Start-up: the list is empty.
void InitMarkedMobileList();
