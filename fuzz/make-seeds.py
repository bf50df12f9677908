#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the fuzz targets into corpus/<target>/, one small
file for each edge case. The files are committed; run this again only after
changing the cases here."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- fuzz_packed: a 32-bit packed value, little-endian.
def packed(year, month, day, hour=0, minute=0, second=0):
    date = ((year - 1980) << 9) | (month << 5) | day
    time = (hour << 11) | (minute << 5) | (second // 2)
    return struct.pack("<I", (date << 16) | time)


for name, data in {
    "zero": struct.pack("<I", 0),
    "failed-read": struct.pack("<I", 0xFFFFFFFF),
    "first-1980": packed(1980, 1, 1),
    "last-2099": packed(2099, 12, 31, 23, 59, 58),
    "first-2100": packed(2100, 1, 1),
    "last-2107": packed(2107, 12, 31, 23, 59, 58),
    "leap-2000": packed(2000, 2, 29, 12, 0, 0),
    "no-leap-2100": packed(2100, 2, 29),
    "april-31": packed(2021, 4, 31),
    "month-13": packed(2021, 13, 1),
    "day-0": packed(2021, 3, 0),
    "hour-24": struct.pack("<I", (((2021 - 1980) << 9 | 3 << 5 | 5) << 16) | (24 << 11)),
    "minute-60": struct.pack("<I", (((2021 - 1980) << 9 | 3 << 5 | 5) << 16) | (60 << 5)),
    "second-60": struct.pack("<I", (((2021 - 1980) << 9 | 3 << 5 | 5) << 16) | 30),
    "both-wrong": struct.pack("<I", ((15 << 5) << 16) | (31 << 11)),
    "short-input": b"\x21",
}.items():
    write("fuzz_packed", name, data)


# --- fuzz_number_text: ten bytes of an 80-bit extended value, then the separator.
def ext(sign, exponent, significand, separator=b"."):
    return struct.pack("<QH", significand, (sign << 15) | exponent) + separator


ONE = 1 << 63
for name, data in {
    "zero": ext(0, 0, 0),
    "minus-zero": ext(1, 0, 0),
    "one": ext(0, 16383, ONE),
    "minus-one-comma": ext(1, 16383, ONE, b","),
    "largest": ext(0, 32766, (1 << 64) - 1),
    "minus-largest": ext(1, 32766, (1 << 64) - 1),
    "smallest-normal": ext(0, 1, ONE),
    "smallest-subnormal": ext(0, 0, 1),
    "largest-subnormal": ext(0, 0, ONE - 1),
    "pseudo-denormal": ext(0, 0, ONE | 5),
    "unnormal": ext(0, 16383, 12345),
    "pseudo-infinity": ext(0, 32767, 0),
    "infinity": ext(0, 32767, ONE),
    "minus-infinity": ext(1, 32767, ONE),
    "quiet-nan": ext(0, 32767, ONE | (1 << 62)),
    "signalling-nan": ext(0, 32767, ONE | 1),
    "nan-separator-nul": ext(1, 32767, (1 << 64) - 1, b"\x00"),
}.items():
    write("fuzz_number_text", name, data)


def from_text(value_text, separator=b"."):
    """The extended value nearest to a decimal text, packed as above."""
    from decimal import Decimal, getcontext
    getcontext().prec = 200
    d = Decimal(value_text)
    sign = 1 if d < 0 else 0
    d = abs(d)
    if d == 0:
        return ext(sign, 0, 0, separator)
    e = d.adjusted() * 3321928 // 1000000  # a close guess of the binary exponent
    while Decimal(2) ** e > d:
        e -= 1
    while Decimal(2) ** (e + 1) <= d:
        e += 1
    significand = int((d / Decimal(2) ** (e - 63)).to_integral_value())
    if significand >> 64:
        significand >>= 1
        e += 1
    return ext(sign, e + 16383, significand, separator)


# Around the bounds of the fixed form, the rounding to 15 digits, the star dates.
for name, text in {
    "ten-to-15": "1e15",
    "below-ten-to-15": "999999999999999.4",
    "rounds-up-to-ten-to-15": "999999999999999.6",
    "ten-to-minus-4": "0.0001",
    "below-ten-to-minus-4": "0.0000999999999999999",
    "scientific-large": "1.5e20",
    "scientific-small": "0.000015",
    "carry-all-nines": "9.999999999999999999",
    "tie-at-16th-digit": "0.1234567890123455",
    "star-date-1980": "-342992.470910323",
    "star-date-2107": "-214995.208824491",
    "third": "0.333333333333333333333",
}.items():
    write("fuzz_number_text", name, from_text(text))


# --- fuzz_parse_stamp: date separator, time separator, current year (two bytes,
# big-endian), then morning designator, afternoon designator, date pattern and text
# separated by NULs.
def parse_case(text, date=".", time=":", year=2024, am="", pm="", pattern="dd.mm.yyyy"):
    return (date.encode("latin-1") + time.encode("latin-1") + struct.pack(">H", year) +
            am.encode("latin-1") + b"\0" + pm.encode("latin-1") + b"\0" +
            pattern.encode("latin-1") + b"\0" + text.encode("latin-1"))


for name, data in {
    "full": parse_case("05.03.2021 12:34:56"),
    "short-numbers": parse_case("5.3.2021 7:05"),
    "empty-time": parse_case("05.03.2021 "),
    "blanks": parse_case("05 . 03 . 2021   12 : 34"),
    "two-digit-year": parse_case("05.03.21 12:00"),
    "year-99": parse_case("05.03.99 12:00"),
    "no-year": parse_case("05.03 12:00"),
    "pm-after": parse_case("05.03.2021 1:00 pm"),
    "pm-before": parse_case("05.03.2021 PM 1:00"),
    "am-midnight": parse_case("05.03.2021 12:00 AM"),
    "trailing-word": parse_case("05.03.2021 12:34:56 Uhr"),
    "point-in-time": parse_case("05.03.2021 12.30"),
    "five-digit-year": parse_case("05.03.20215"),
    "year-999": parse_case("05.03.999 12:00"),
    "hour-0-designator": parse_case("05.03.2021 0:30 AM"),
    "hour-13-pm": parse_case("05.03.2021 13:00 PM"),
    "hour-24": parse_case("05.03.2021 24:00"),
    "february-31": parse_case("31.02.2021 12:00"),
    "separator-no-number": parse_case("05.03.2021 12:"),
    "text-after-date": parse_case("05.03.2021x"),
    "no-date": parse_case(" 12:34:56"),
    "slashes": parse_case("05/03/2021 12:00"),
    "slash-separator": parse_case("05/03/2021 12:00", date="/"),
    "point-time-separator": parse_case("05.03.2021 13.04.06", time="."),
    "german-designators": parse_case("05.03.2021 1:00 nachm.", am="vorm.", pm="nachm."),
    "designator-prefix": parse_case("05.03.2021 A 1:00", am="A", pm="AB"),
    "designator-latin1": parse_case("05.03.2021 1:00 \xe4m", am="\xc4M", pm="P"),
    "month-first": parse_case("03/05/2021 12:00", date="/", pattern="m/d/yy"),
    "year-first": parse_case("2021-03-05 12:00", date="-", pattern="yyyy-mm-dd"),
    "era-first": parse_case("2021.03.05", pattern="ee.mm.dd"),
    "no-order-letter": parse_case("03.05.2021", pattern="#"),
    "empty-pattern": parse_case("03.05.2021", pattern=""),
    "blank-separators": parse_case("05 03 2021 12 00", date=" ", time=" "),
    "nul-separator": parse_case("05\x0003\x002021", date="\0"),
    "leap-day-1600": parse_case("29.02.1600 23:59:59"),
    "year-1": parse_case("01.01.0001 00:00:00", year=9999),
    "year-9999": parse_case("31.12.9999 23:59:59"),
    "year-10000": parse_case("01.01.10000"),
    "century-year-1": parse_case("05.03.21", year=1),
    "century-9999": parse_case("31.12.99", year=9999),
    "many-zeros": parse_case("0000000005.03.2021"),
    "tab": parse_case("05.03.2021\t12:00"),
    "empty": parse_case(""),
}.items():
    write("fuzz_parse_stamp", name, data)
