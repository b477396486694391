#pragma once

#include <cstdint>
#include <string>

namespace Zarn::Platform {

/// A reading of a calendar clock, between the years 1 and 9999. It does not know its time zone.
class DateTime {
public:
    DateTime() = default;
    /// Raises `OutOfRangeError` for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    /// The device's local clock.
    static DateTime Now();
    /// What the local clock showed at a Unix time, with the offset in force then.
    static DateTime FromUnixTime(std::int64_t seconds);
    /// The Unix time, in seconds, at which the local clock shows this reading.
    double ToUnixTime() const;

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int millisecond() const { return m_millisecond; }

    /// Short date, a blank and long time, as the device's culture writes them.
    std::string ToString() const;

    bool operator==(const DateTime& other) const { return ToUnixTime() == other.ToUnixTime(); }

private:
    std::int16_t m_year = 1;
    std::int8_t m_month = 1;
    std::int8_t m_day = 1;
    std::int8_t m_hour = 0;
    std::int8_t m_minute = 0;
    std::int8_t m_second = 0;
    /// 1 or 0 when known, else -1. It tells apart the two passes through the hour that autumn repeats.
    std::int8_t m_summerTime = -1;
    std::int16_t m_millisecond = 0;
};

}  // namespace Zarn::Platform
