// The open target cursor, as the server's last target request opened it, and the answer to it.
// Every answer repeats the request's id and cursor kind; the world view's click, the macro
// player and the windows that hand an object to the cursor all answer through
// SendTargetResponse.
#pragma once

#include <cstdint>

class CDrawObject;

// The id the server gave the last target request.
uint32_t GetTargetCursorId();
// The last request's cursor kind (0 neutral, 1 harmful, 2 beneficial).
uint8_t GetTargetCursorKind();
// What the open cursor asks for: 0 an object, 1 a location.
int32_t GetTargetKind();
// Answers the open cursor with the object (nothing for none) and ends targeting: land as a
// location with graphic 0, a static as a location with its graphic, an item or a mobile as an
// object. Every target but the player becomes the last target; a mobile that was not the last
// target gets the target marker.
void SendTargetResponse(CDrawObject* object);
// The kind of the cursor being opened.
void SetTargetCursorKind(uint8_t kind);
// Forgets the open cursor's kind (back to neutral) once the client answered it itself.
void ClearTargetCursorKind();
// Forgets the cursor entirely (logout and tests).
void ResetTargetCursor();
