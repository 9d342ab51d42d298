// The menubar's labels in the demo's localized texts.
#pragma once

namespace testkit {
class ClilocWriter;
}

namespace mkdata {

void AddMenuBarTexts(testkit::ClilocWriter& cliloc);

}  // namespace mkdata
