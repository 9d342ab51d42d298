// Object property lists: the server-sent lines that describe an object, as the single click and
// the property display use them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CItem;

// Whether the server sends property lists (the login flag or the editing server).
bool ArePropertyListsEnabled();
bool HasPropertyList(const CItem* object);

namespace CPropertyListCache {
int32_t GetLineCount(uint32_t serial);
bool IsComplete(uint32_t serial);
// Asks the server for the lists that are due (from the game tick).
void Update();
// A list arriving from the server: the old one dropped, each line stored, then completed.
void DropList(uint32_t serial);
void StoreFromPacket(uint32_t serial, uint32_t revision, uint32_t cliloc,
                     std::u16string_view arguments);
void OnListComplete(uint32_t serial);
// The object's name line and properties as rich text; empty without a list.
std::u16string FormatHtml(uint32_t serial);
}  // namespace CPropertyListCache
