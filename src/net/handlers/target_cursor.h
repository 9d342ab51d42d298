// The open target cursor, as the target response repeats it.
#pragma once

#include <cstdint>

class CDrawObject;

// The id the server gave the last target request.
uint32_t GetTargetCursorId();
// The last request's cursor kind (0 neutral, 1 harmful, 2 beneficial).
uint8_t GetTargetCursorKind();
// What the open cursor asks for: 0 an object, 1 a location.
int32_t GetTargetKind();
// Answers the open cursor with the object (nothing for none) and ends targeting.
void SendTargetResponse(CDrawObject* object);
// The kind of the cursor being opened.
void SetTargetCursorKind(uint8_t kind);
// Forgets the open cursor's kind (back to neutral) once the client answered it itself.
void ClearTargetCursorKind();
