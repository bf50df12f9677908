// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The regional settings: read from the user's POSIX locale, held process-wide.
//
// How the locale items become the settings:
//
//   date separator      the text between the first two date fields of D_FMT
//                       (%d.%m.%Y gives "."); %D stands for %m/%d/%y, %F for %Y-%m-%d.
//   time separator      the text between the hour and the next field of T_FMT
//                       (%T stands for %H:%M:%S, %R for %H:%M, %r for T_FMT_AMPM,
//                       or POSIX's %I:%M:%S %p where the locale gives none).
//   decimal separator   RADIXCHAR.
//   designators         AM_STR and PM_STR, taken as they are (an empty one stays empty).
//   hour leading zero   1 for %H and %I (zero-padded), 0 for %k, %l and an hour
//                       written with the flags "-" or "_" (%-H, %_I).
//   clock               0 (12-hour) where the time format uses %I, %l, %r or %p;
//                       1 (24-hour) where it writes the hour as %H or %k otherwise,
//                       and where either designator is empty: a 12-hour time
//                       without both could not tell morning from afternoon, so
//                       it could not be read back (ms_MY, hy_AM and sm_WS have
//                       %I or %r with empty designators).
//   designator position 1 where %p (or %P) stands before the hour, else 0; 0 on
//                       the 24-hour clock.
//
// A separator must be exactly one byte: a longer one (a multibyte character too)
// or none at all leaves the default in force. A time format without an hour leaves
// the defaults of the hour settings.
#include "StampText.h"

#include <langinfo.h>

#include <ctime>
#include <string_view>
#include <vector>

namespace stamp {
namespace {

// One piece of a strftime format: literal text, or one conversion with its
// flag ('-', '_', '0', '^', '#' or 0) and its conversion character.
struct FormatPiece {
    bool isField = false;
    char flag = 0;
    char conversion = 0;
    std::string literal;
};

// Splits a strftime format into pieces, expanding the composite conversions
// (%D, %F, %T, %R and, where given, %r). Widths and the E/O modifiers are read
// over; "%%", "%n" and "%t" are literal text.
void splitFormat(std::string_view format, std::string_view ampmFormat, int depth,
                 std::vector<FormatPiece>& out) {
    auto addLiteral = [&out](std::string_view text) {
        if (!out.empty() && !out.back().isField) {
            out.back().literal.append(text);
        } else {
            FormatPiece piece;
            piece.literal = std::string(text);
            out.push_back(std::move(piece));
        }
    };
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            addLiteral(format.substr(i, 1));
            ++i;
            continue;
        }
        ++i;
        char flag = 0;
        while (i < format.size() && std::string_view("-_0^#").find(format[i]) != std::string_view::npos)
            flag = format[i++];
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        while (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
        if (i >= format.size()) break;  // a lone '%' at the end
        const char c = format[i++];
        switch (c) {
            case '%': addLiteral("%"); break;
            case 'n': addLiteral("\n"); break;
            case 't': addLiteral("\t"); break;
            case 'D': splitFormat("%m/%d/%y", ampmFormat, depth + 1, out); break;
            case 'F': splitFormat("%Y-%m-%d", ampmFormat, depth + 1, out); break;
            case 'T': splitFormat("%H:%M:%S", ampmFormat, depth + 1, out); break;
            case 'R': splitFormat("%H:%M", ampmFormat, depth + 1, out); break;
            case 'r':
                // The 12-hour time of the locale; POSIX's own where it gives none.
                // T_FMT_AMPM never stands for itself. A field that writes nothing
                // marks the place of %r: it means the 12-hour clock in any case.
                if (depth == 0) {
                    FormatPiece mark;
                    mark.isField = true;
                    mark.conversion = 'r';
                    out.push_back(std::move(mark));
                    splitFormat(ampmFormat.empty() ? "%I:%M:%S %p" : ampmFormat, ampmFormat, depth + 1, out);
                }
                break;
            default: {
                FormatPiece piece;
                piece.isField = true;
                piece.flag = flag;
                piece.conversion = c;
                out.push_back(std::move(piece));
            }
        }
    }
}

std::vector<FormatPiece> pieces(std::string_view format, std::string_view ampmFormat) {
    std::vector<FormatPiece> out;
    splitFormat(format, ampmFormat, 0, out);
    return out;
}

bool isDateField(char c) {
    return std::string_view("deCmyYGgbBh").find(c) != std::string_view::npos;
}
bool isHourField(char c) { return c == 'H' || c == 'I' || c == 'k' || c == 'l'; }

// The one-byte literal between field `from` and the next field; 0 when it is
// longer, empty, or there is no further field.
char separatorAfter(const std::vector<FormatPiece>& ps, std::size_t from) {
    if (from + 2 < ps.size() && !ps[from + 1].isField && ps[from + 2].isField &&
        ps[from + 1].literal.size() == 1)
        return ps[from + 1].literal[0];
    return 0;
}

char oneChar(const std::string& text, char fallback) { return text.size() == 1 ? text[0] : fallback; }

RegionalSettings& current() {
    static RegionalSettings settings;
    return settings;
}

}  // namespace

std::string RegionalSettings::timePattern() const {
    std::string pattern;
    if (clock == 0 && designatorPosition != 0) pattern += "AMPM ";
    pattern += hourLeadingZero != 0 ? "hh" : "h";
    pattern += ":mm:ss";
    if (clock == 0 && designatorPosition == 0) pattern += " AMPM";
    return pattern;
}

RegionalSettings RegionalSettings::fromLocaleTexts(const LocaleTexts& texts) {
    RegionalSettings s;
    s.decimalSeparator = oneChar(texts.radix, s.decimalSeparator);
    s.morningDesignator = texts.morningDesignator.substr(0, 255);
    s.afternoonDesignator = texts.afternoonDesignator.substr(0, 255);

    const std::vector<FormatPiece> time = pieces(texts.timeFormat, texts.timeFormatAmPm);
    std::size_t hourAt = time.size();
    bool designatorSeen = false, designatorFirst = false, twelveHour = false;
    for (std::size_t i = 0; i < time.size(); ++i) {
        if (!time[i].isField) continue;
        const char c = time[i].conversion;
        if (c == 'p' || c == 'P') {
            if (!designatorSeen) designatorFirst = hourAt == time.size();
            designatorSeen = twelveHour = true;
        } else if (isHourField(c)) {
            if (c == 'I' || c == 'l') twelveHour = true;
            if (hourAt == time.size()) hourAt = i;
        } else if (c == 'r') {
            twelveHour = true;
        }
    }
    if (hourAt < time.size()) {
        const FormatPiece& hour = time[hourAt];
        const bool padded = hour.conversion == 'H' || hour.conversion == 'I';
        s.hourLeadingZero = padded ? (hour.flag == '-' || hour.flag == '_' ? 0 : 1) : (hour.flag == '0' ? 1 : 0);
        if (const char sep = separatorAfter(time, hourAt)) s.timeSeparator = sep;
        s.clock = twelveHour ? 0 : 1;
        s.designatorPosition = designatorSeen && designatorFirst ? 1 : 0;
    } else if (designatorSeen) {
        s.clock = 0;
        s.designatorPosition = designatorFirst ? 1 : 0;
    }
    if (s.clock == 0 && (s.morningDesignator.empty() || s.afternoonDesignator.empty())) {
        s.clock = 1;
        s.designatorPosition = 0;
    }

    const std::vector<FormatPiece> date = pieces(texts.dateFormat, texts.timeFormatAmPm);
    for (std::size_t i = 0; i < date.size(); ++i) {
        if (date[i].isField && isDateField(date[i].conversion)) {
            if (const char sep = separatorAfter(date, i); sep && isDateField(date[i + 2].conversion))
                s.dateSeparator = sep;
            break;
        }
    }
    return s;
}

namespace {

template <typename Read>
LocaleTexts readLocaleTexts(Read read) {
    LocaleTexts t;
    t.dateFormat = read(D_FMT);
    t.timeFormat = read(T_FMT);
    t.timeFormatAmPm = read(T_FMT_AMPM);
    t.morningDesignator = read(AM_STR);
    t.afternoonDesignator = read(PM_STR);
    t.radix = read(RADIXCHAR);
    return t;
}

}  // namespace

RegionalSettings RegionalSettings::fromLocale() {
    return fromLocaleTexts(readLocaleTexts([](nl_item item) { return nl_langinfo(item); }));
}

RegionalSettings RegionalSettings::fromLocale(locale_t locale) {
    return fromLocaleTexts(readLocaleTexts([locale](nl_item item) { return nl_langinfo_l(item, locale); }));
}

const RegionalSettings& currentSettings() { return current(); }

void readRegionalSettings() { current() = RegionalSettings::fromLocale(); }

void setDatePattern(const std::string& pattern) { current().datePattern = pattern; }

void setCurrentSettings(const RegionalSettings& settings) { current() = settings; }

int currentLocalYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 1970;
    return local.tm_year + 1900;
}

}  // namespace stamp
