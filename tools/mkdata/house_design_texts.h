// The house design tool window's texts: its buttons' tooltips, the stairs page's row labels and
// the counters' and cost's explanations.
#pragma once

#include "testkit/cliloc_writer.h"

namespace mkdata {

void AddHouseDesignTexts(testkit::ClilocWriter& cliloc);

}  // namespace mkdata
