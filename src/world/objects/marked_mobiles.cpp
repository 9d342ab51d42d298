#include "world/objects/marked_mobiles.h"

// Nothing in the client puts a mobile on the list, so it stays empty: starting it, emptying it
// and taking a mobile off it have nothing to do.
void InitMarkedMobileList() {}

void RemoveMarkedMobile(CMobile*) {}

void ClearMarkedMobiles() {}
