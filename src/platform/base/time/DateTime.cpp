/*
 * Converts between calendar fields and Unix time through the C library, in the device's time zone.
 * FromUnixTime builds its result with the checking constructor and then notes whether summer time
 * was in force; ToUnixTime hands that note back to mktime. ToString lets the C library write the
 * fields in the device's culture.
 */
#include "platform/base/time/DateTime.h"

#include <array>
#include <chrono>
#include <clocale>
#include <ctime>

#include "platform/base/Errors.h"
#include "platform/base/text/Format.h"

namespace Zarn::Platform {
namespace {

constexpr int kCalendarBaseYear = 1900;

bool Within(int value, int least, int most) {
    return value >= least && value <= most;
}

std::tm ToCalendar(const DateTime& time) {
    return {.tm_sec = time.second(),
            .tm_min = time.minute(),
            .tm_hour = time.hour(),
            .tm_mday = time.day(),
            .tm_mon = time.month() - 1,
            .tm_year = time.year() - kCalendarBaseYear};
}

locale_t DeviceCulture() {
    static const locale_t culture = [] {
        // Falls back to the "C" culture when the device's cannot be loaded. The static keeps the
        // one handle for the life of the process.
        const locale_t chosen = newlocale(LC_TIME_MASK, "", nullptr);
        return chosen ? chosen : newlocale(LC_TIME_MASK, "C", nullptr);
    }();
    return culture;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : m_year(year),
      m_month(month),
      m_day(day),
      m_hour(hour),
      m_minute(minute),
      m_second(second),
      m_millisecond(millisecond) {
    // Tests the arguments, not the members, which are narrower and could have wrapped. The ranges
    // come first, then the calendar check, which refuses dates such as 2023-02-29.
    if (!Within(year, 1, 9999) || !Within(month, 1, 12) || !Within(day, 1, 31) ||
        !(std::chrono::year(year) / month / day).ok() || !Within(hour, 0, 23) || !Within(minute, 0, 59) ||
        !Within(second, 0, 59) || !Within(millisecond, 0, 999)) {
        throw OutOfRangeError(
            Format("{0}-{1}-{2} {3}:{4}:{5} is no date and time.", year, month, day, hour, minute, second));
    }
}

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    DateTime time = FromUnixTime(now / 1000);
    time.m_millisecond = static_cast<std::int16_t>(now % 1000);
    return time;
}

DateTime DateTime::FromUnixTime(std::int64_t seconds) {
    constexpr std::int64_t kBeyondTheCalendar = 1'000'000'000'000;
    const std::time_t moment = seconds;
    std::tm local{};
    // The bound is roughly 31,700 years either way. A year that passes it but lies outside 1 to
    // 9999 is refused by the constructor below.
    if (seconds > kBeyondTheCalendar || seconds < -kBeyondTheCalendar || !localtime_r(&moment, &local)) {
        throw OutOfRangeError(Format("The time stamp {0} lies outside the calendar.", seconds));
    }
    DateTime time(local.tm_year + kCalendarBaseYear, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec);
    time.m_summerTime = local.tm_isdst > 0 ? 1 : 0;
    return time;
}

double DateTime::ToUnixTime() const {
    std::tm local = ToCalendar(*this);
    local.tm_isdst = m_summerTime;
    // mktime counts whole seconds, so the milliseconds are added afterwards.
    return static_cast<double>(std::mktime(&local)) + m_millisecond / 1000.0;
}

std::string DateTime::ToString() const {
    std::tm calendar = ToCalendar(*this);
    // timegm applies no time zone, so the hour that is printed cannot shift.
    timegm(&calendar);  // Fills in the weekday, which some cultures write.
    std::array<char, 128> text{};
    // strftime_l returns the length written, or 0 if the text does not fit, which gives an empty
    // string.
    return {text.data(), strftime_l(text.data(), text.size(), "%x %X", &calendar, DeviceCulture())};
}

}  // namespace Zarn::Platform
