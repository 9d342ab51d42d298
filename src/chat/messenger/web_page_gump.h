// The messenger's web page view as the link reaches it.
#pragma once

#include <string_view>

// Shows the page in the open view; nothing when none is open.
void ShowWebPage(std::u16string_view html);
