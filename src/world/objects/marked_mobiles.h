// The list of marked mobiles that war mode empties. Nothing in the client adds to it.
#pragma once

class CMobile;

// Start-up: the list is empty.
void InitMarkedMobileList();
// Takes the mobile off the list (it is being destroyed).
void RemoveMarkedMobile(CMobile* mobile);
// Unmarks every mobile of the list, redraws it and empties the list.
void ClearMarkedMobiles();
