// The messenger's mail date text (any bytes) into the date parser, the short date and the sort
// time.
#include <cstdint>
#include <ctime>
#include <string_view>

#include "chat/messenger/mail_date.h"

namespace {
volatile int64_t g_sort = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::tm time{};
    const bool parsed = ParseMailDate(&time, text) == 0;
    const std::u16string date = ShortMailDate(time, parsed);
    const int64_t sort = MailSortTime(time, parsed);
    if (parsed && (time.tm_mon < 0 || time.tm_mon > 11 || time.tm_mday < 1 || time.tm_mday > 31 ||
                   time.tm_hour > 23 || time.tm_min > 59 || time.tm_sec > 59 ||
                   time.tm_yday > 365 || date.empty()))
        __builtin_trap();
    g_sort = sort;
    return 0;
}
