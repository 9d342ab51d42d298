// The pictures of the spellbooks and the combat ability book: each school's open book and its
// closed look, the page corners, the circle tabs of the magery book, the last-cast ribbons and
// marks, and the dotted rule under a picture.
#pragma once

#include "testkit/indexed_file_writer.h"

namespace mkdata {

void AddSpellbookGumps(testkit::IndexedFileWriter& gumps);

}  // namespace mkdata
