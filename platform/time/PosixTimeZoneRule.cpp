/*
 * Parses a POSIX TZ rule and tells from it whether daylight time is in force at a given instant.
 * TryParse walks the text once from left to right with a Reader, whose methods each consume one
 * piece of the grammar or give up. IsDaylightAt turns the two yearly changes into UTC instants by
 * way of ChangeDay and compares the time with them. Offsets change sign on the way in: the text
 * counts westwards, the stored fields eastwards.
 */
#include "platform/time/PosixTimeZoneRule.h"

#include <date/date.h>

namespace Plat {

namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Cursor over the rule text. A failing method may leave i part way, so the caller must drop the
// whole parse rather than try another reading. Peek gives '\0' at the end, which lets the methods
// look ahead without a bounds check of their own.
struct Reader {
    std::string_view s;
    size_t i = 0;
    bool AtEnd() const { return i >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[i]; }

    bool Name(std::string& out)
    {
        const size_t begin = i;
        if (Peek() == '<') {
            ++i;
            while (!AtEnd() && s[i] != '>') {
                const char c = s[i];
                if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-') return false;
                ++i;
            }
            if (AtEnd() || i - begin - 1 < 3) return false;
            out = std::string(s.substr(begin + 1, i - begin - 1));
            ++i;
            return true;
        }
        while (!AtEnd() && IsAlpha(s[i])) ++i;
        if (i - begin < 3) return false;
        out = std::string(s.substr(begin, i - begin));
        return true;
    }

    bool Number(int maxValue, int& out)
    {
        if (!IsDigit(Peek())) return false;
        long long v = 0;
        while (IsDigit(Peek())) {
            v = v * 10 + (s[i++] - '0');
            // Checked after each digit, so v cannot overflow however many digits follow.
            if (v > maxValue) return false;
        }
        out = static_cast<int>(v);
        return true;
    }

    // [+-]hh[:mm[:ss]] in seconds.
    bool Duration(int maxHours, long long& out)
    {
        bool negative = false;
        if (Peek() == '+' || Peek() == '-') negative = s[i++] == '-';
        int h = 0, m = 0, sec = 0;
        if (!Number(maxHours, h)) return false;
        if (Peek() == ':') {
            ++i;
            if (!Number(59, m)) return false;
            if (Peek() == ':') {
                ++i;
                if (!Number(59, sec)) return false;
            }
        }
        out = (h * 3600LL + m * 60LL + sec) * (negative ? -1 : 1);
        return true;
    }

    bool ChangeRule(PosixTimeZoneRule::Change& c)
    {
        using Type = PosixTimeZoneRule::Change::Type;
        if (Peek() == 'J') {
            ++i;
            c.type = Type::JulianNoLeap;
            if (!Number(365, c.day) || c.day < 1) return false;
        } else if (Peek() == 'M') {
            ++i;
            c.type = Type::MonthWeekDay;
            if (!Number(12, c.month) || c.month < 1 || Peek() != '.') return false;
            ++i;
            if (!Number(5, c.week) || c.week < 1 || Peek() != '.') return false;
            ++i;
            if (!Number(6, c.weekday)) return false;
        } else {
            c.type = Type::JulianZeroBased;
            if (!Number(365, c.day)) return false;
        }
        c.time = 7200;
        if (Peek() == '/') {
            ++i;
            if (!Duration(167, c.time)) return false;
        }
        return true;
    }
};

// Days since 1970-01-01 of the change in `year`.
long long ChangeDay(const PosixTimeZoneRule::Change& c, int year)
{
    using namespace date;
    const long long jan1 = sys_days{date::year{year} / 1 / 1}.time_since_epoch().count();
    const bool leap = date::year{year}.is_leap();
    switch (c.type) {
    // Day 60 is 1 March in every year, so from there on a leap year needs one day more: J60 is
    // jan1 + 59 in 2023 and jan1 + 60 in 2024.
    case PosixTimeZoneRule::Change::Type::JulianNoLeap: return jan1 + c.day - 1 + (leap && c.day >= 60 ? 1 : 0);
    case PosixTimeZoneRule::Change::Type::JulianZeroBased: return jan1 + c.day;
    case PosixTimeZoneRule::Change::Type::MonthWeekDay: break;
    }
    const auto first = sys_days{date::year{year} / static_cast<unsigned>(c.month) / 1};
    const int firstWeekday = static_cast<int>(weekday{first}.c_encoding());
    // The first wanted weekday of the month plus whole weeks. M10.5.0 in 2024: 1 October is a
    // Tuesday (2), so 1 + 5 + 28 = 34, which the loop below brings back to 27, the last Sunday.
    int day = 1 + (c.weekday - firstWeekday + 7) % 7 + (c.week - 1) * 7;
    const int length = static_cast<int>(static_cast<unsigned>(
        year_month_day_last{date::year{year} / month{static_cast<unsigned>(c.month)} / last}.day()));
    while (day > length) day -= 7;
    return first.time_since_epoch().count() + day - 1;
}

}  // namespace

bool PosixTimeZoneRule::TryParse(std::string_view text, PosixTimeZoneRule& rule)
{
    Reader r{text};
    PosixTimeZoneRule p;
    if (!r.Name(p.stdName)) return false;
    long long westward = 0;
    if (!r.Duration(25, westward)) return false;
    // "CET-1" gives a westward value of -3600 and so a stdOffset of 3600.
    p.stdOffset = -westward;
    if (!r.AtEnd()) {
        if (!r.Name(p.dstName)) return false;
        p.hasDst = true;
        p.dstOffset = p.stdOffset + 3600;
        if (!r.AtEnd() && r.Peek() != ',') {
            if (!r.Duration(25, westward)) return false;
            p.dstOffset = -westward;
        }
        if (r.AtEnd()) {
            // No dates given: the customary rule of the United States.
            p.start = {Change::Type::MonthWeekDay, 0, 3, 2, 0, 7200};
            p.end = {Change::Type::MonthWeekDay, 0, 11, 1, 0, 7200};
        } else {
            if (r.Peek() != ',') return false;
            ++r.i;
            if (!r.ChangeRule(p.start) || r.Peek() != ',') return false;
            ++r.i;
            if (!r.ChangeRule(p.end)) return false;
        }
    }
    if (!r.AtEnd()) return false;
    rule = std::move(p);
    return true;
}

bool PosixTimeZoneRule::IsDaylightAt(long long utcSeconds) const
{
    if (!hasDst) return false;
    using namespace date;
    const sys_seconds localStd{std::chrono::seconds{utcSeconds + stdOffset}};
    const int year = static_cast<int>(year_month_day{floor<days>(localStd)}.year());
    // The start is written in standard time and the end in daylight time, so each loses a
    // different offset. With CET-1CEST,M3.5.0,M10.5.0/3 in 2024, 02:00 less 1 h on 31 March and
    // 03:00 less 2 h on 27 October both give 01:00 UTC.
    const long long start = ChangeDay(this->start, year) * 86'400 + this->start.time - stdOffset;
    const long long end = ChangeDay(this->end, year) * 86'400 + this->end.time - dstOffset;
    if (start < end) return start <= utcSeconds && utcSeconds < end;
    // Here the start falls later in the year than the end, as south of the equator: daylight time
    // runs across New Year, and standard time is the stretch from end to start.
    return !(end <= utcSeconds && utcSeconds < start);
}

}  // namespace Plat
