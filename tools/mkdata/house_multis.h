// The demo set's multis of house customization: the plot of a customizable house (8 x 8 cells
// paved at the first floor's height) and a staircase of four steps that climbs to the next floor.
#pragma once

#include "testkit/indexed_file_writer.h"

namespace mkdata {

inline constexpr uint32_t kHousePlotMulti = 1;
inline constexpr uint32_t kStaircaseMulti = 2;

void AddHouseMultis(testkit::IndexedFileWriter& multis);

}  // namespace mkdata
