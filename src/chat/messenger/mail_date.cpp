/*
 * Parses mail dates such as "Mon, Jan 5 10:20:30 2004 -0500" into a broken-down universal time,
 * and turns that into a short display text or a sort key. DateScanner reads the pieces in order,
 * the month and zone helpers translate them, and the two civil-date functions convert to a day
 * count and back, so the C library's time zone plays no part. Both output functions need to be
 * told whether parsing succeeded, because a failed parse leaves a zeroed time that looks like a
 * value.
 */
#include "chat/messenger/mail_date.h"

#include <cctype>
#include <limits>

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), for any year in range.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years are counted from March, which puts the leap day at the end. For 1970-01-01 the year
    // becomes 1969, with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March: 0 is March, 10 January and 11 February. The last two belong to
    // the next calendar year, hence the extra 1 added to `year`.
    const int64_t mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// A reader of the date text in the manner of formatted input.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    void SkipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    // Exactly n characters, white space included.
    bool Chars(size_t n, std::string& out) {
        // at_ never passes the end, so the subtraction cannot wrap. On failure nothing is
        // consumed.
        if (text_.size() - at_ < n)
            return false;
        out.assign(text_.substr(at_, n));
        at_ += n;
        return true;
    }
    // A decimal number after white space; values past the int range are held at its ends.
    bool Number(int64_t& out) {
        SkipSpace();
        size_t at = at_;
        bool negative = false;
        if (at < text_.size() && (text_[at] == '-' || text_[at] == '+'))
            negative = text_[at++] == '-';
        const size_t digits = at;
        int64_t value = 0;
        while (at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at]))) {
            // Holding the value at 2^40 keeps the next multiplication by ten far inside 64 bits,
            // however many digits follow.
            value = std::min<int64_t>(value * 10 + (text_[at] - '0'), int64_t{1} << 40);
            ++at;
        }
        // A sign without digits is no number, and at_ stays in front of it.
        if (at == digits)
            return false;
        at_ = at;
        out = negative ? -value : value;
        return true;
    }
    bool Literal(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // A word of at most `width` non-space characters after white space.
    bool Word(size_t width, std::string& out) {
        SkipSpace();
        out.clear();
        while (at_ < text_.size() && out.size() < width &&
               !std::isspace(static_cast<unsigned char>(text_[at_])))
            out += text_[at_++];
        return !out.empty();
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// 0..11, or -1.
int32_t MonthFromName(const std::string& name) {
    // The name must hold at least three characters, which Chars(3) guarantees. Only the letters
    // needed to tell months apart are looked at: "Jun" and "Jul" differ at the third, while a
    // leading "d" alone means December.
    const char a = Lower(name[0]);
    const char b = Lower(name[1]);
    const char c = Lower(name[2]);
    switch (a) {
        case 'a':
            return b == 'p' ? 3 : 7;
        case 'd':
            return 11;
        case 'f':
            return 1;
        case 'j':
            return b == 'a' ? 0 : (c == 'n' ? 5 : 6);
        case 'm':
            return c == 'r' ? 2 : 4;
        case 'n':
            return 10;
        case 'o':
            return 9;
        case 's':
            return 8;
        default:
            return -1;
    }
}

// Minutes east of universal time, or false for a zone that is not understood.
bool ZoneOffset(const std::string& zone, int64_t& minutes) {
    // Any two-character zone and any single letter but J count as offset zero. Three-character
    // names go by their first two letters: "EST" gives -300 and "EDT" -240.
    minutes = 0;
    switch (zone.size()) {
        case 1:
            return std::isalpha(static_cast<unsigned char>(zone[0])) && Lower(zone[0]) != 'j';
        case 2:
            return true;
        case 3: {
            const bool standard = Lower(zone[1]) == 's';
            switch (Lower(zone[0])) {
                case 'c':
                    minutes = standard ? -360 : -300;
                    return true;
                case 'e':
                    minutes = standard ? -300 : -240;
                    return true;
                case 'g':
                    minutes = 0;
                    return true;
                case 'm':
                    minutes = standard ? -420 : -360;
                    return true;
                case 'p':
                    minutes = standard ? -480 : -420;
                    return true;
                default:
                    return false;
            }
        }
        case 5: {
            if (zone[0] != '+' && zone[0] != '-')
                return false;
            for (size_t i = 1; i < 5; ++i)
                if (!std::isdigit(static_cast<unsigned char>(zone[i])))
                    return false;
            // Hours and minutes are two digits each: "-0530" gives 5 * 60 + 30 = 330, then -330.
            minutes = ((zone[1] - '0') * 10 + (zone[2] - '0')) * 60 + (zone[3] - '0') * 10 +
                      (zone[4] - '0');
            if (zone[0] == '-')
                minutes = -minutes;
            return true;
        }
        default:
            return false;
    }
}

// Years this far from 1900 still fit the broken-down time and the sort time's arithmetic.
constexpr int64_t kYearLimit = 1000000;

}  // namespace

int32_t ParseMailDate(std::tm* out, std::string_view text) {
    if (out == nullptr)
        return -1;
    *out = std::tm{};
    DateScanner scan(text);
    scan.SkipSpace();
    if (scan.AtEnd())
        return -1;
    std::string weekday;
    std::string monthName;
    int64_t day = 0, hours = 0, minutes = 0, seconds = 0, year = 0;
    std::string zone;
    int32_t items = 0;
    // The weekday takes four characters, so it covers "Mon," as well as "Mon ", and its content is
    // never checked.
    if (scan.Chars(4, weekday)) {
        ++items;
        scan.SkipSpace();
        if (scan.Chars(3, monthName)) {
            ++items;
            // `items` is already positive, so each ++items is true and only a failed read stops
            // the chain. A complete date without a zone reaches 7, with one 8.
            if (scan.Number(day) && ++items && scan.Number(hours) && ++items && scan.Literal(':') &&
                scan.Number(minutes) && ++items && scan.Literal(':') && scan.Number(seconds) &&
                ++items && scan.Number(year) && ++items && scan.Word(11, zone))
                ++items;
        }
    }
    if (items < 7)
        return -2;
    if (items == 7)
        zone = "UT";
    const int32_t month = MonthFromName(monthName);
    if (month < 0)
        return -2;
    int64_t offset = 0;
    if (!ZoneOffset(zone, offset))
        return -2;
    // These bounds keep the sum below within 64 bits; they are no calendar check. January 32
    // passes and comes out as February 1.
    if (year - 1900 > kYearLimit || year - 1900 < -kYearLimit || day > kYearLimit * 400 ||
        day < -kYearLimit * 400 || hours > kYearLimit * 9000 || hours < -kYearLimit * 9000 ||
        minutes > kYearLimit * 500000 || minutes < -kYearLimit * 500000 ||
        seconds > kYearLimit * 30000000 || seconds < -kYearLimit * 30000000)
        return -3;
    // The offset is minutes east, so it is subtracted: 10:20 at -0500 becomes 15:20.
    const int64_t time = (DaysFromCivil(year, month + 1, 1) + day - 1) * 86400 + hours * 3600 +
                         minutes * 60 + seconds - offset * 60;
    int64_t days = time / 86400;
    int64_t secondsOfDay = time % 86400;
    // Times before 1970 leave a negative remainder. For -1 the day becomes -1 and the second
    // 86399, which is 1969-12-31 23:59:59.
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    if (y - 1900 > kYearLimit * 2 || y - 1900 < -kYearLimit * 2)
        return -4;
    out->tm_year = static_cast<int>(y - 1900);
    out->tm_mon = static_cast<int>(m - 1);
    out->tm_mday = static_cast<int>(d);
    out->tm_hour = static_cast<int>(secondsOfDay / 3600);
    out->tm_min = static_cast<int>(secondsOfDay / 60 % 60);
    out->tm_sec = static_cast<int>(secondsOfDay % 60);
    out->tm_yday = static_cast<int>(days - DaysFromCivil(y, 1, 1));
    // Day 0 was a Thursday, number 4. Adding 11, which is 4 + 7, keeps the sum positive for
    // negative days: day -1 gives 10 % 7 = 3, Wednesday.
    out->tm_wday = static_cast<int>(((days % 7) + 11) % 7);
    out->tm_isdst = 0;
    return 0;
}

std::u16string ShortMailDate(const std::tm& time, bool parsed) {
    if (!parsed)
        return {};
    // The second remainder brings negative years into 0 to 99. 2004 gives 4, written "04", so
    // January 5 reads "1/5/04".
    const int64_t year = ((static_cast<int64_t>(time.tm_year) + 1900) % 100 + 100) % 100;
    std::string text = std::to_string(time.tm_mon + 1) + "/" + std::to_string(time.tm_mday) + "/" +
                       (year < 10 ? "0" : "") + std::to_string(year);
    return std::u16string(text.begin(), text.end());
}

int64_t MailSortTime(const std::tm& time, bool parsed) {
    // Unparsed dates get the smallest value and so order before every parsed one.
    if (!parsed)
        return std::numeric_limits<int64_t>::min();
    // A sort key, not a Unix time: years count from 1900 at 365 days each, so the start of 1970
    // gives 70 * 31536000 = 2207520000. The casts keep such products out of 32-bit arithmetic.
    return time.tm_sec + 60 * static_cast<int64_t>(time.tm_min) +
           3600 * static_cast<int64_t>(time.tm_hour) + 86400 * static_cast<int64_t>(time.tm_yday) +
           31536000 * static_cast<int64_t>(time.tm_year);
}
