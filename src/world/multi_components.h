// The component lists of multis (houses, boats): the statics a multi item is made of, placed and
// moved with it.
#pragma once

#include <cstdint>

class CItem;
class CMultiComponentList;

// Places the multi item and its components at xy (x in the low, y in the high 16 bits) and z.
void PlaceMulti(CItem* multi, uint32_t multiId, uint32_t xy, int32_t z);
// The distance in tiles the components reach from the multi's position.
int32_t GetMultiRadius(const CMultiComponentList* list);
// Tells the list that its multi is going away, then deletes it.
void DeleteMultiComponentList(CMultiComponentList* list, bool multiGoing);
