// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A form built by uic: the labels fit once, after the set-up.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

#include "FormFont.h"
#include "TestSupport.h"
#include "ui_loadingform.h"

namespace {

struct Form
{
    QWidget widget;
    Ui::LoadingForm ui;

    Form()
    {
        widget.setFont(quendrel::formFont());
        ui.setupUi(&widget);
    }
};

} // namespace

TEST(RoundLabelForm, FitsOnceAfterTheSetUpIsDone)
{
    Form form;
    // Still loading: the text set by the form did not fit the size.
    EXPECT_TRUE(form.ui.fitted->isLoading());
    EXPECT_EQ(form.ui.fitted->geometry(), QRect(32, 112, 65, 17));
    EXPECT_EQ(form.ui.fixed->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(form.ui.fixed->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    EXPECT_FALSE(form.ui.fixed->autoSize());
    EXPECT_EQ(form.ui.fixed->color(), QColor(0, 255, 0));

    RoundLabel::finishLoadingAll(&form.widget);
    const int tw = QFontMetrics(quendrel::formFont()).horizontalAdvance(QStringLiteral("Stardate?"));
    EXPECT_FALSE(form.ui.fitted->isLoading());
    EXPECT_EQ(form.ui.fitted->geometry(), QRect(32, 112, 8 + tw + 6, 13));
    // autoSize off keeps the size the form gives.
    EXPECT_EQ(form.ui.fixed->geometry(), QRect(32, 64, 89, 21));

    // Ending the loading state again does not fit again.
    RoundLabel::finishLoadingAll(&form.widget);
    EXPECT_EQ(form.ui.fitted->width(), 8 + tw + 6);
}

TEST(RoundLabelForm, LoadingEndsByItselfWhenTheFormDoesNotEndIt)
{
    Form form;
    EXPECT_TRUE(form.ui.fitted->isLoading());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.ui.fitted->isLoading());
    EXPECT_EQ(form.ui.fitted->height(), 13);
}

TEST(RoundLabelForm, ConstructionDefaults)
{
    RoundLabel label;
    EXPECT_FALSE(label.isLoading());
    EXPECT_EQ(label.size(), QSize(65, 17));
    EXPECT_TRUE(label.autoSize());
    EXPECT_TRUE(label.showMnemonic());
    EXPECT_EQ(label.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(label.alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
    EXPECT_FALSE(label.wordWrap());
    EXPECT_FALSE(label.transparent());
    EXPECT_EQ(label.buddy(), nullptr);
    // The published properties, in their order.
    const QMetaObject *meta = label.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    EXPECT_EQ(names, (QStringList{"text", "alignment", "autoSize", "wordWrap", "buddy", "showMnemonic",
                                  "transparent", "color"}));
}

TEST(RoundLabelForm, AlignmentKeepsOnePlaceAcrossAndOneDown)
{
    const struct
    {
        Qt::Alignment given;
        Qt::Alignment kept;
    } cases[] = {
        {Qt::AlignRight | Qt::AlignBottom, Qt::AlignRight | Qt::AlignBottom},
        {Qt::AlignCenter, Qt::AlignHCenter | Qt::AlignVCenter},
        // A missing direction takes the default place.
        {Qt::AlignRight, Qt::AlignRight | Qt::AlignTop},
        {Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter},
        {{}, Qt::AlignLeft | Qt::AlignTop},
        // Places the label has not got are dropped.
        {Qt::AlignJustify | Qt::AlignBaseline | Qt::AlignAbsolute, Qt::AlignLeft | Qt::AlignTop},
        // Two places in one direction: the centre wins.
        {Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignVCenter},
    };
    for (const auto &c : cases) {
        RoundLabel label;
        label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
        label.setAlignment(c.given);
        EXPECT_EQ(label.alignment(), c.kept) << c.given.toInt();
        EXPECT_EQ(label.property("alignment").value<Qt::Alignment>(), c.kept) << c.given.toInt();
    }
}
