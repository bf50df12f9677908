// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring and drawing text in a rectangle.
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "FormFont.h"
#include "TestSupport.h"

using namespace testsupport;
using namespace TextRender;

namespace {

// Advance width of a string in the form font, the same font the tests measure and draw with.
int w(const QString &s)
{
    return QFontMetrics(quendrel::formFont()).horizontalAdvance(s);
}

// One measuring case. Its expected lines are the ones shown after line breaks and accelerator
// marks are applied, so the widest of them gives the expected right edge.
struct ExtentCase
{
    // Lets gtest print the case name in failures instead of the struct's raw bytes.
    friend void PrintTo(const ExtentCase &c, std::ostream *os) { *os << c.name; }

    const char *name;
    const char *text;
    TextFlags flags;
    int width;                 // of the rectangle given
    std::vector<QString> lines; // the lines expected, as shown
};

class Extent : public ::testing::TestWithParam<ExtentCase>
{
};

} // namespace

// Measures without a painter and checks that the left and top edges stay put, the right edge
// becomes left plus the widest expected line, and the returned height of 13 pixels per line also
// sets the bottom. For "OneLine" the box is only 10 wide, yet the right edge grows to 5 +
// w("Stardate?"): measuring widens the box rather than wrapping. For "Empty", height is 0 and
// right stays 5.
TEST_P(Extent, MeasuringGivesWidestLineAndAllLines)
{
    const ExtentCase c = GetParam();
    // The starting bottom of 9 is overwritten by the measurement, so only the left, top and width
    // given matter.
    Box r{5, 7, 5 + c.width, 9};
    const int height = drawText(nullptr, quendrel::formFont(), QString::fromUtf8(c.text), r, c.flags | TextFlag::MeasureOnly);
    int widest = 0;
    for (const QString &line : c.lines)
        widest = std::max(widest, w(line));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(r.right, 5 + widest);
    EXPECT_EQ(height, 13 * int(c.lines.size()));
    EXPECT_EQ(r.bottom, 7 + height);
}

// The lambda names each instance after its case. "WordTooLong" expects a word wider than 30 pixels
// to keep a line of its own, unbroken, and "LineBreaks" expects both CRLF and LF to end a line.
INSTANTIATE_TEST_SUITE_P(
    Texts, Extent,
    ::testing::Values(
        ExtentCase{"Empty", "", {}, 100, {}},
        ExtentCase{"OneLine", "Stardate?", {}, 10, {"Stardate?"}},
        ExtentCase{"LineBreaks", "ab\r\nlonger line\ncd", {}, 500, {"ab", "longer line", "cd"}},
        ExtentCase{"Prefixes", "&Get && go", {}, 500, {"Get & go"}},
        ExtentCase{"NoPrefix", "&Get && go", TextFlag::NoMnemonics, 500, {"&Get && go"}},
        ExtentCase{"WordBreak", "one two three", TextFlag::WordWrap, 60, {"one two", "three"}},
        ExtentCase{"WordTooLong", "a verylongwordthatdoesnotfit b", TextFlag::WordWrap, 30, {"a", "verylongwordthatdoesnotfit", "b"}},
        ExtentCase{"NoBreakWithoutFlag", "one two three", {}, 60, {"one two three"}}),
    [](const auto &instance) { return std::string(instance.param.name); });

// The one reading of accelerator marks, for drawing, measuring and the
// accessible names alike.
TEST(PlainText, DropsTheMarksAndKnowsTheUnderlinedCharacters)
{
    struct Case
    {
        const char *caption;
        const char *text;
        QList<qsizetype> underlined;
    };
    const Case cases[] = {
        {"&Get it!", "Get it!", {0}},
        {"&Exit", "Exit", {0}},
        {"A && B", "A & B", {}},
        {"a&&&b", "a&b", {2}},
        {"&a&b", "ab", {0, 1}},
        // A lone "&" at the end has no character to mark: it shows nothing.
        {"end&", "end", {}},
        {"&", "", {}},
        {"&&&", "&", {}},
        // A mark before a line break underlines nothing.
        {"d&\n&x", "d\nx", {2}},
        {"", "", {}},
    };
    // Each failure is tagged with its caption. For "a&&&b", "&&" gives one "&" at index 1, then
    // "&b" marks the b, which lands at index 2 of the plain text. In "d&\n&x" the x is at index 2,
    // after "d" and the break.
    for (const Case &c : cases) {
        const PlainText plain = plainText(QString::fromUtf8(c.caption));
        EXPECT_EQ(plain.text, QString::fromUtf8(c.text)) << c.caption;
        EXPECT_EQ(plain.underlined, c.underlined) << c.caption;
    }
}

TEST(TextRender, TabsExpandToEightAverageCharacterWidths)
{
    const QFontMetrics fm(quendrel::formFont());
    const int stop = 8 * fm.averageCharWidth();
    // A zero-height box 500 wide, so nothing wraps and only the right edge is of interest.
    Box r{0, 0, 500, 0};
    // The "a" must fit before the first stop, so the "b" starts exactly at the stop.
    drawText(nullptr, quendrel::formFont(), QStringLiteral("a\tb"), r, TextFlag::ExpandTabs | TextFlag::MeasureOnly);
    EXPECT_EQ(r.right, stop + w(QStringLiteral("b")));
    r = {0, 0, 500, 0};
    drawText(nullptr, quendrel::formFont(), QStringLiteral("\t\tb"), r, TextFlag::ExpandTabs | TextFlag::MeasureOnly);
    EXPECT_EQ(r.right, 2 * stop + w(QStringLiteral("b")));
}

TEST(TextRender, AmpersandUnderlinesTheNextCharacterAndDrawsClipped)
{
    // Each call draws onto a fresh 120x30 white image, so the images can be compared pixel for
    // pixel.
    auto draw = [](const QString &text, TextFlags flags, Box box) {
        QImage image(120, 30, QImage::Format_RGB32);
        image.fill(kParent);
        QPainter painter(&image);
        painter.setPen(kText);
        drawText(&painter, quendrel::formFont(), text, box, flags);
        return image;
    };
    const Box box{10, 5, 110, 18};
    const QImage plain = draw(QStringLiteral("_x"), TextFlag::AlignLeft, box);
    const QImage marked = draw(QStringLiteral("_&x"), TextFlag::AlignLeft, box);
    // With no ampersand in the text, NoMnemonics must change nothing. Its result also has to match
    // AlignLeft even though no alignment flag is passed.
    const QImage literal = draw(QStringLiteral("_x"), TextFlag::NoMnemonics, box);
    EXPECT_EQ(plain, literal);
    EXPECT_NE(plain, marked);
    // The difference lies under the "x" only.
    const int x0 = 10 + w(QStringLiteral("_"));
    const int x1 = x0 + w(QStringLiteral("x"));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) {
                EXPECT_GE(x, x0);
                EXPECT_LT(x, x1);
                // Every changed pixel lies below the baseline, at row 5 + ascent or lower, which
                // is where an underline goes.
                EXPECT_GT(y, 5 + QFontMetrics(quendrel::formFont()).ascent() - 1);
            }

    // Nothing is drawn outside the rectangle.
    const QImage clipped = draw(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWW"), TextFlag::AlignLeft, Box{10, 5, 40, 10});
    // Twenty-three W's run far past a box 30 wide and 5 high; no pixel outside it may be inked.
    int outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x)
            if ((x < 10 || x >= 40 || y < 5 || y >= 10) && !isColour(clipped, x, y, kParent))
                ++outside;
    EXPECT_EQ(outside, 0);
    // Of the box's 150 pixels, at least one must be inked, so clipping still lets the text show.
    EXPECT_GT(30 * 5 - countColour(clipped, kParent, 10, 5, 40, 10), 0);

    // A rectangle narrower than nothing (a control less wide than high
    // gives one) shows nothing at all.
    const QImage inverted = draw(QStringLiteral("WWWW"), TextFlag::AlignLeft, Box{40, 5, 10, 18});
    // All 3600 pixels stay white when left exceeds right.
    EXPECT_EQ(countColour(inverted, kParent, 0, 0, 120, 30), 120 * 30);
}

TEST(TextRender, AlignmentPlacesEachLine)
{
    // Scans column by column from the left and returns the first column holding any non-white
    // pixel, or -1 if there is none.
    auto leftmostInk = [](TextFlags flags) {
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(kParent);
        QPainter painter(&image);
        painter.setPen(kText);
        Box box{0, 0, 200, 20};
        drawText(&painter, quendrel::formFont(), QStringLiteral("II"), box, flags);
        painter.end();
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 20; ++y)
                if (!isColour(image, x, y, kParent))
                    return x;
        return -1;
    };
    const int left = leftmostInk(TextFlag::AlignLeft);
    const int tw = w(QStringLiteral("II"));
    ASSERT_GE(left, 0);
    // Centring moves the ink by half the spare width, using integer division. If "II" were 10
    // wide, the shift would be 95.
    EXPECT_EQ(leftmostInk(TextFlag::AlignHCenter), left + (200 - tw) / 2);
    EXPECT_EQ(leftmostInk(TextFlag::AlignRight), left + 200 - tw);
}

// Any text is measured and drawn, fitted or not, without a crash or a
// hang, and measures a whole number of lines.
TEST(RoundLabelBadInput, AnyTextIsMeasuredAndDrawn)
{
    // Huge inputs test for hangs. Later entries add right-to-left scripts, combining marks, lone
    // surrogates and NUL characters.
    const QString longWords = QStringLiteral("word ").repeated(20000);
    const QString longWord = QStringLiteral("x").repeated(100000);
    const QList<QString> texts = {
        QString(),
        QStringLiteral("&"),
        QStringLiteral("&&&&&&&"),
        QStringLiteral("&&&"),
        QStringLiteral("\t\t\t"),
        QStringLiteral("   "),
        QStringLiteral("\n"),
        QStringLiteral("\r\n\r\n\r"),
        QStringLiteral("a\nb\r\nc\rd&\n&"),
        longWords,
        longWord,
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u05E9\u05DC\u05D5\u05DD"),
        QStringLiteral("e\u0301\u0308\u0323 \U0001F600\U0001F680 \u4E2D\u6587"),
        QString(QChar(0xD800)) + QStringLiteral("&") + QChar(0xDC00) + QStringLiteral("&") + QChar(0xD83D),
        QString(QChar(0)) + QStringLiteral("a\0b"),
        QStringLiteral("\t").repeated(100000),
        QStringLiteral("&a").repeated(50000),
        QStringLiteral("a\tb c&d ").repeated(20000),
    };
    // Fitting must give a height that is a whole number of these line heights.
    const int lh = QFontMetrics(quendrel::formFont()).height();
    const Qt::Alignment across[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString &text = texts.at(i);
        for (bool wrap : {false, true}) {
            // Each text meets each alignment once over the two passes.
            for (Qt::Alignment align : {across[(i + wrap) % 3], across[(i + wrap + 1) % 3]}) {
                SCOPED_TRACE("text " + std::to_string(i) + (wrap ? " wrapped" : ""));
                // A fresh host each time, so no size or state carries over from the previous text.
                Host host;
                RoundLabel *label = host.label;
                label->setGeometry(0, 0, 65, 17);
                label->setWordWrap(wrap);
                label->setAlignment(align);
                label->setText(text);
                label->fitToText(); // also for the empty text, which changes nothing
                EXPECT_GT(label->width(), 0);
                EXPECT_GT(label->height(), 0);
                EXPECT_EQ(label->height() % lh, 0);
                // Centred cases are drawn disabled, so the disabled drawing is covered as well.
                label->setEnabled(align != Qt::AlignHCenter);
                label->setAlignment(align | Qt::AlignVCenter);
                // Caps the size so that fitting a huge text does not force a huge image.
                label->resize(std::min(label->width(), 400), std::min(label->height(), 300));
                const QImage image = renderLabel(label);
                EXPECT_FALSE(image.isNull());
            }
        }
    }
}
