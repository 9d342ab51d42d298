// The text of a gump id: the interface string tables of the user language by id range
// ("gt_0000" to "gt_5400"), the "tooltips" table from 100000 and the localized strings above
// 499999. Used for the default tooltips of gumps.
#pragma once

#include <cstdint>
#include <optional>

#include "app/text/wstring.h"

// Nothing for a negative id, an id no table holds and an empty localized text.
std::optional<CWString> GetGumpText(int32_t id);
// Forgets the tables found so far (they are looked up again on the next use).
void ResetGumpTexts();
