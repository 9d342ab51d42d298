// The messenger's mail header date: a ctime-like text with a zone ("Mon Mar  7 14:05:09 2005
// EDT") read into a broken-down universal time, and the short date and sort time built from it.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// 0 with the time moved to universal time in `out`; -1 without output or text (or a blank
// text), -2 for a bad format, month or zone, -3 when the date cannot be converted and -4 when the
// converted time cannot be broken down again. Computed in UTC whatever the machine's zone.
int32_t ParseMailDate(std::tm* out, std::string_view text);

// month/day/two-digit year ("3/7/05"); empty for a date that did not parse.
std::u16string ShortMailDate(const std::tm& time, bool parsed);
// Seconds + 60 minutes + 3600 hours + 86400 day of the year + 31,536,000 years since 1900;
// the smallest value for a date that did not parse, so that it sorts as the oldest.
int64_t MailSortTime(const std::tm& time, bool parsed);
