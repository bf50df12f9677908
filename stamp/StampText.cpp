// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The display text of a stamp, its split into the date and the time box, and the
// parse of the edited boxes back into a date-time value.
#include "StampText.h"

#include <cwchar>
#include <cwctype>
#include <cstdint>

namespace stamp {
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "AMPM" in any case at pattern[i].
bool isAmPmAt(const std::string& pattern, std::size_t i) {
    static constexpr char kWord[] = "ampm";
    if (pattern.size() - i < 4) return false;
    for (std::size_t k = 0; k < 4; ++k)
        if (asciiLower(pattern[i + k]) != kWord[k]) return false;
    return true;
}

// Where the quoted text that opens at pattern[i] ends: the index after the
// closing quote, or the pattern's end when it is not closed.
std::size_t quotedEnd(const std::string& pattern, std::size_t i) {
    const std::size_t close = pattern.find(pattern[i], i + 1);
    return close == std::string::npos ? pattern.size() : close + 1;
}

bool holdsAmPm(const std::string& pattern) {
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            i = quotedEnd(pattern, i);
        } else if (isAmPmAt(pattern, i)) {
            return true;
        } else {
            // Step over a whole run of one character, as the writer below reads it.
            std::size_t next = i + 1;
            if (isAsciiLetter(c))
                while (next < pattern.size() && pattern[next] == c) ++next;
            i = next;
        }
    }
    return false;
}

void appendNumber(std::string& out, unsigned value, unsigned minDigits) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (unsigned k = static_cast<unsigned>(n); k < minDigits; ++k) out += '0';
    while (n > 0) out += digits[--n];
}

// Writes date and time fields by a pattern. A run of one letter is one element;
// the letters m after an hour element are minutes, else the month. A number
// has no leading zero for one letter and at least two digits for more; y and
// yy write the year's last two digits, three or more letters all four.
void appendByPattern(std::string& out, const std::string& pattern, const DateFields& date,
                     const TimeFields& time, const RegionalSettings& settings) {
    const bool twelveHour = holdsAmPm(pattern);
    char lastLetter = 0;  // the letter of the nearest letter element so far, lower case
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t textEnd = close == std::string::npos ? pattern.size() : close;
            out.append(pattern, i + 1, textEnd - i - 1);
            i = close == std::string::npos ? pattern.size() : close + 1;
            continue;
        }
        if (!isAsciiLetter(c)) {
            if (c == '/') {
                out += settings.dateSeparator;
            } else if (c == ':') {
                out += settings.timeSeparator;
            } else {
                out += c;
            }
            ++i;
            continue;
        }
        if (isAmPmAt(pattern, i)) {
            out += time.hour < 12 ? settings.morningDesignator : settings.afternoonDesignator;
            lastLetter = 'a';
            i += 4;
            continue;
        }
        std::size_t count = 1;
        while (i + count < pattern.size() && pattern[i + count] == c) ++count;
        char element = asciiLower(c);
        switch (element) {
            case 'd': appendNumber(out, date.day, count == 1 ? 1 : 2); break;
            case 'm':
                if (lastLetter == 'h') {
                    appendNumber(out, time.minute, count == 1 ? 1 : 2);
                    element = 'n';  // minutes: a following m is the month again
                } else {
                    appendNumber(out, date.month, count == 1 ? 1 : 2);
                }
                break;
            case 'y':
                if (count <= 2) {
                    appendNumber(out, date.year % 100u, 2);
                } else {
                    appendNumber(out, date.year, 4);
                }
                break;
            case 'h': {
                unsigned hour = time.hour;
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                appendNumber(out, hour, count == 1 ? 1 : 2);
                break;
            }
            case 's': appendNumber(out, time.second, count == 1 ? 1 : 2); break;
            default: out.append(pattern, i, count); break;
        }
        lastLetter = element;
        i += count;
    }
}

// The length in bytes of the text at [p, end) that equals `designator` without
// regard to case under the thread's LC_CTYPE; 0 when it does not. Characters
// that do not decode in the locale's encoding match nothing.
std::size_t designatorLength(const char* p, const char* end, const std::string& designator) {
    if (designator.empty()) return 0;
    const char* d = designator.data();
    const char* const dEnd = d + designator.size();
    const char* t = p;
    std::mbstate_t dState{}, tState{};
    auto next = [](const char*& at, const char* stop, std::mbstate_t& state, wchar_t& out) {
        const unsigned char byte = static_cast<unsigned char>(*at);
        if (byte < 0x80 && std::mbsinit(&state)) {  // ASCII stands for itself
            out = static_cast<wchar_t>(byte);
            ++at;
            return true;
        }
        const std::size_t n = std::mbrtowc(&out, at, static_cast<std::size_t>(stop - at), &state);
        if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) return false;
        at += n == 0 ? 1 : n;
        return true;
    };
    while (d < dEnd) {
        if (t >= end) return 0;
        wchar_t dc = 0, tc = 0;
        if (!next(d, dEnd, dState, dc) || !next(t, end, tState, tc)) return 0;
        if (dc != tc && std::towlower(static_cast<wint_t>(dc)) != std::towlower(static_cast<wint_t>(tc)))
            return 0;
    }
    return static_cast<std::size_t>(t - p);
}

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// The separator of the dates that the window shows (dd.mm.yyyy).
constexpr char kShownDateSeparator = '.';

DateOrder dateOrderOf(const std::string& pattern) {
    for (const char c : pattern) {
        switch (asciiLower(c)) {
            case 'd': return DateOrder::DayMonthYear;
            case 'm': return DateOrder::MonthDayYear;
            case 'y':
            case 'e': return DateOrder::YearMonthDay;
            default: break;
        }
    }
    return DateOrder::MonthDayYear;
}

// Reads the parts of a joined date and time text; never looks past its end.
class TextReader {
public:
    explicit TextReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    void skipBlanks() {
        while (p_ < end_ && *p_ == ' ') ++p_;
    }
    bool atEnd() const { return p_ == end_; }

    // Up to four digits: digits are taken while the value is below 1000.
    bool number(int& out) {
        skipBlanks();
        if (p_ == end_ || !isDigit(*p_)) return false;
        int value = 0;
        while (p_ < end_ && isDigit(*p_) && value < 1000) value = value * 10 + (*p_++ - '0');
        out = value;
        return true;
    }

    bool separator(char expected) {
        skipBlanks();
        if (p_ == end_ || *p_ != expected) return false;
        ++p_;
        return true;
    }

    // 0: none, 1: morning, 2: afternoon.
    int designator(const RegionalSettings& settings) {
        skipBlanks();
        if (p_ == end_) return 0;
        static const std::string kAm = "AM", kPm = "PM";
        const std::string* const candidates[4] = {&settings.morningDesignator, &kAm,
                                                  &settings.afternoonDesignator, &kPm};
        for (int k = 0; k < 4; ++k) {
            if (const std::size_t n = designatorLength(p_, end_, *candidates[k])) {
                p_ += n;
                return k < 2 ? 1 : 2;
            }
        }
        return 0;
    }

    // Whether all that is left is blanks around at most one word of letters
    // (such as "Uhr"), which is left unread; a digit or any other sign there
    // means that the text says more than was read.
    bool onlyAWordLeft() {
        skipBlanks();
        std::mbstate_t state{};
        while (p_ < end_ && *p_ != ' ') {
            wchar_t c = 0;
            std::size_t n = 1;
            const unsigned char byte = static_cast<unsigned char>(*p_);
            if (byte < 0x80) {
                c = static_cast<wchar_t>(byte);
            } else {
                n = std::mbrtowc(&c, p_, static_cast<std::size_t>(end_ - p_), &state);
                if (n == 0 || n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) return false;
            }
            if (!std::iswalpha(static_cast<wint_t>(c))) return false;
            p_ += n;
        }
        skipBlanks();
        return atEnd();
    }

private:
    const char* p_;
    const char* end_;
};

[[noreturn]] void parseFailed(const std::string& text) {
    throw EConvertError("'" + text + "' ist kein gültiges Datum und Zeit");
}

}  // namespace

std::string formatStamp(DateTimeValue value, const RegionalSettings& settings) {
    const DateFields date = dateFromValue(value);
    const TimeFields time = timeFromValue(value);
    std::string out;
    out.reserve(32);
    appendByPattern(out, settings.datePattern, date, time, settings);
    // Always with the time, midnight too: the split then hands the date to the
    // date box and the time to the time box, whatever the stamp.
    out += ' ';
    appendByPattern(out, settings.timePattern(), date, time, settings);
    return out;
}

std::pair<std::string, std::string> splitStampText(const std::string& displayText) {
    const std::size_t blank = displayText.find(' ');
    const std::size_t timeFrom = blank == std::string::npos ? 0 : blank + 1;
    std::string dateText = blank == std::string::npos ? std::string() : displayText.substr(0, blank);
    // At most kMaxTimeTextChars characters; a UTF-8 continuation byte belongs to
    // the character before it, so no character is cut in two.
    std::size_t end = timeFrom, chars = 0;
    while (end < displayText.size()) {
        const bool startsChar = (static_cast<unsigned char>(displayText[end]) & 0xC0) != 0x80;
        if (startsChar && chars == kMaxTimeTextChars) break;
        if (startsChar) ++chars;
        ++end;
    }
    return {std::move(dateText), displayText.substr(timeFrom, end - timeFrom)};
}

std::string joinStampText(const std::string& dateText, const std::string& timeText) {
    std::string joined;
    joined.reserve(dateText.size() + 1 + timeText.size());
    joined += dateText;
    joined += ' ';
    joined += timeText;
    return joined;
}

DateTimeValue parseStamp(const std::string& text, const RegionalSettings& settings, int currentYear) {
    TextReader in(text);
    DateOrder order = dateOrderOf(settings.datePattern);

    // The date's numbers are separated by the regional date separator, or by
    // points, the form in which the window shows every date: what it shows can
    // be written back in any locale. A date with points reads day, month,
    // year, as it is shown; one with the regional separator in the date
    // pattern's order. The first separator decides which one the date uses.
    int n1 = 0, n2 = 0, n3 = 0;
    if (!in.number(n1)) parseFailed(text);
    char separator = settings.dateSeparator;
    if (!in.separator(separator)) {
        separator = kShownDateSeparator;
        if (!in.separator(separator)) parseFailed(text);
    }
    if (separator != settings.dateSeparator) order = DateOrder::DayMonthYear;
    if (!in.number(n2)) parseFailed(text);
    std::int64_t year = 0;
    int month = 0, day = 0;
    if (in.separator(separator)) {
        if (!in.number(n3)) parseFailed(text);
        switch (order) {
            case DateOrder::DayMonthYear: day = n1, month = n2, year = n3; break;
            case DateOrder::MonthDayYear: month = n1, day = n2, year = n3; break;
            case DateOrder::YearMonthDay: year = n1, month = n2, day = n3; break;
        }
        if (year <= 99) year += static_cast<std::int64_t>(currentYear) / 100 * 100;
    } else {
        year = currentYear;
        if (order == DateOrder::DayMonthYear) {
            day = n1, month = n2;
        } else {
            month = n1, day = n2;
        }
    }
    in.separator(separator);
    in.skipBlanks();

    DateTimeValue days = 0;
    if (year < 1 || year > 9999 ||
        !daysFromDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                      static_cast<std::uint16_t>(day), days))
        parseFailed(text);
    if (in.atEnd()) return days;

    int designator = in.designator(settings);
    if (designator != 0) in.skipBlanks();
    int hour = 0, minute = 0, second = 0;
    if (!in.number(hour)) parseFailed(text);
    if (in.separator(settings.timeSeparator)) {
        if (!in.number(minute)) parseFailed(text);
        if (in.separator(settings.timeSeparator) && !in.number(second)) parseFailed(text);
    }
    if (designator == 0) designator = in.designator(settings);
    if (!in.onlyAWordLeft()) parseFailed(text);

    if (designator != 0) {
        if (hour < 1 || hour > 12) parseFailed(text);
        if (hour == 12) hour = 0;
        if (designator == 2) hour += 12;
    }
    DateTimeValue fraction = 0;
    if (!fractionFromTime(static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute),
                          static_cast<std::uint16_t>(second), 0, fraction))
        parseFailed(text);
    return days >= 0 ? days + fraction : days - fraction;
}

}  // namespace stamp
