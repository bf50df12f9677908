// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sizing the label to its text, and what changes repaint or fit.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "FormFont.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Measures a string that is already as shown, with no "&" handling, in the same form font the
// label uses.
int textWidth(const QString &shown)
{
    return QFontMetrics(quendrel::formFont()).horizontalAdvance(shown);
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Five rounds of posted events, processing and a short wait, so that deferred repaints and fits
// have landed before anything is counted or compared.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

} // namespace

// The first fit still insets by half the old height: 17 / 2 = 8 on the left, then 13 / 2 = 6 on
// the right once the height is 13; with a text width of 50 that gives 64, and the next fitToText
// gives 62.
TEST(RoundLabelFit, FirstFitUsesThePreviousHalfHeightOnTheLeft)
{
    Host host;
    RoundLabel *label = host.label;
    label->setGeometry(0, 0, 65, 17); // as constructed
    const int tw = textWidth(QStringLiteral("Stardate?"));
    label->setText(QStringLiteral("Stardate?"));
    // 17 div 2 on the left, the text, 13 div 2 on the right.
    EXPECT_EQ(label->geometry(), QRect(0, 0, 8 + tw + 6, 13));
    label->fitToText();
    EXPECT_EQ(label->geometry(), QRect(0, 0, 6 + tw + 6, 13));
}

// With right alignment the fit keeps the right edge at 100 + 65 = 165 and moves the left one, so x
// changes while y stays.
TEST(RoundLabelFit, RightAlignedFitKeepsTheRightEdge)
{
    Host host;
    RoundLabel *label = host.label;
    label->setGeometry(100, 5, 65, 17);
    label->setAlignment(Qt::AlignRight);
    const int tw = textWidth(QStringLiteral("Edit:"));
    label->setText(QStringLiteral("Edit:"));
    EXPECT_EQ(label->width(), 8 + tw + 6);
    EXPECT_EQ(label->x() + label->width(), 165);
    EXPECT_EQ(label->y(), 5);
    label->fitToText();
    EXPECT_EQ(label->width(), 6 + tw + 6);
    EXPECT_EQ(label->x() + label->width(), 165);
}

struct MeasureCase
{
    friend void PrintTo(const MeasureCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

    const char *text;
    bool showMnemonic;
    const char *shown; // what the width is measured of
};

class FitMeasure : public ::testing::TestWithParam<MeasureCase>
{
};

// An empty text, or a lone "&" with mnemonics on, is measured as one space, so the width never
// comes from nothing; with mnemonics off "&" and "&&" are measured as written.
TEST_P(FitMeasure, TextIsMeasuredAsShownAndNeverEmpty)
{
    const MeasureCase c = GetParam();
    Host host;
    RoundLabel *label = host.label;
    // Starting from "x" makes the last setText a real change even for the empty text, since an
    // unchanged text does not fit.
    label->setText(QStringLiteral("x"));
    label->setShowMnemonic(c.showMnemonic);
    // The 17-pixel height sets the left inset to 8, as in the first fit above.
    label->setGeometry(0, 0, 65, 17);
    label->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(label->size(), QSize(8 + textWidth(QString::fromUtf8(c.shown)) + 6, 13));
}

INSTANTIATE_TEST_SUITE_P(Texts, FitMeasure,
                         ::testing::Values(MeasureCase{"", true, " "}, MeasureCase{"", false, " "},
                                           MeasureCase{"&", true, " "}, MeasureCase{"&", false, "&"},
                                           MeasureCase{"&&", true, "&"}, MeasureCase{"A&&B", false, "A&&B"},
                                           MeasureCase{"&Get it!", true, "Get it!"}));

// Changing the font refits the height: a 22-pixel font is taller than one line of the 13-pixel
// form font, and going back gives 13 again.
TEST(RoundLabelFit, FitsOnFontWordWrapAndAutoSizeButNotWhileOff)
{
    Host host;
    RoundLabel *label = host.label;
    label->setText(QStringLiteral("Stardate? Stardate?"));
    const QSize oneLine = label->size();

    QFont big = quendrel::formFont();
    big.setPixelSize(22);
    label->setFont(big);
    EXPECT_GT(label->height(), oneLine.height());
    label->setFont(quendrel::formFont());
    EXPECT_EQ(label->height(), 13);

    // Word wrap breaks at the inset width: two lines.
    label->setAutoSize(false);
    // Starting from a height of 17, the width leaves room for one "Stardate?" between the insets,
    // so the wrapped text takes two lines.
    label->setGeometry(0, 0, textWidth(QStringLiteral("Stardate?")) + 20, 17);
    label->setWordWrap(true);
    EXPECT_EQ(label->height(), 17); // autoSize off: no fit
    label->setAutoSize(true);
    // Turning autoSize back on fits at once: two lines of 13 pixels each give 26.
    EXPECT_EQ(label->height(), 26);
}

// Changing showMnemonic repaints without changing the geometry; setting the value it already has
// sends no paint at all.
TEST(RoundLabelFit, ShowMnemonicRepaintsWithoutFitting)
{
    Host host;
    RoundLabel *label = host.label;
    label->setColor(kBar);
    label->setText(QStringLiteral("A&&B"));
    host.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
    settle();
    const QRect fitted = label->geometry();
    const QImage before = renderLabel(label);

    PaintCounter counter;
    label->installEventFilter(&counter);
    label->setShowMnemonic(false);
    settle();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(label->geometry(), fitted);
    EXPECT_NE(renderLabel(label), before); // "A&&B" is now shown literally

    counter.paints = 0;
    label->setShowMnemonic(false); // the same value: nothing at all
    settle();
    EXPECT_EQ(counter.paints, 0);
}

TEST(RoundLabelFit, UnchangedTextNeitherRepaintsNorFits)
{
    Host host;
    RoundLabel *label = host.label;
    label->setText(QStringLiteral("Edit:"));
    // The geometry is set after the text, so it is not a fitted size; the check below shows that
    // an unchanged setText leaves it as it is.
    label->setGeometry(10, 10, 120, 30);
    host.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
    settle();

    PaintCounter counter;
    label->installEventFilter(&counter);
    QSignalSpy changes(label, &RoundLabel::textChanged);
    label->setText(QStringLiteral("Edit:"));
    settle();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 120, 30));
    EXPECT_EQ(changes.count(), 0);

    // A new text repaints, fits the height back to one 13-pixel line and emits textChanged once,
    // carrying the new text.
    label->setText(QStringLiteral("Edit!"));
    settle();
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(label->height(), 13);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("Edit!"));
}
