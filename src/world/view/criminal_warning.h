// The confirmations asked before a harmful act against an innocent or a beneficial one towards a
// criminal, and the delivery of a chosen object to the open target cursor.
#pragma once

#include <cstdint>

class CDrawObject;
class CMobile;

// Hands an object (or none) to the open target cursor, asking first where it applies.
void ApplyTargetToObject(CDrawObject* object);
// Hands an object to the cursor's function: the client's own handler when one is set, else the
// answer to the server.
void DeliverToTargetCursor(CDrawObject* object);
// Whether attacking the mobile needs the question.
bool NeedsAttackWarning(const CMobile* mobile);
// Asks before attacking the mobile of the serial.
void ShowAttackWarning(uint32_t serial);
// Asks whether to go on targeting the mobile of the serial.
void ShowCriminalWarning(uint32_t serial);
