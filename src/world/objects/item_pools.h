// The pools that statics and plain items come from.
#pragma once

#include <cstdint>

class CItem;
class CStaticItem;

inline constexpr uint8_t kPoolStatics = 1;
inline constexpr uint8_t kPoolItems = 2;

CStaticItem* TakePooledStatic();
CItem* TakePooledItem(uint32_t serial, uint32_t graphic, int32_t increment);
// Runs the object's destructor and returns its slot to the pool it came from.
void ReleasePooled(CStaticItem* object);
