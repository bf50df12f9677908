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
    // Still loading: the caption set by the form did not fit the size.
    EXPECT_TRUE(form.ui.fitted->IsLoading());
    EXPECT_EQ(form.ui.fitted->geometry(), QRect(32, 112, 65, 17));
    EXPECT_EQ(form.ui.fixed->Alignment(), taCenter);
    EXPECT_EQ(form.ui.fixed->Layout(), tlCenter);
    EXPECT_FALSE(form.ui.fixed->AutoSize());
    EXPECT_EQ(form.ui.fixed->Color(), QColor(0, 255, 0));

    TCustomRoundLabel::LoadedAll(&form.widget);
    const int tw = QFontMetrics(quendrel::formFont()).horizontalAdvance(QStringLiteral("Stardate?"));
    EXPECT_FALSE(form.ui.fitted->IsLoading());
    EXPECT_EQ(form.ui.fitted->geometry(), QRect(32, 112, 8 + tw + 6, 13));
    // AutoSize off keeps the size the form gives.
    EXPECT_EQ(form.ui.fixed->geometry(), QRect(32, 64, 89, 21));

    // Ending the loading state again does not fit again.
    TCustomRoundLabel::LoadedAll(&form.widget);
    EXPECT_EQ(form.ui.fitted->width(), 8 + tw + 6);
}

TEST(RoundLabelForm, LoadingEndsByItselfWhenTheFormDoesNotEndIt)
{
    Form form;
    EXPECT_TRUE(form.ui.fitted->IsLoading());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.ui.fitted->IsLoading());
    EXPECT_EQ(form.ui.fitted->height(), 13);
}

TEST(RoundLabelForm, ConstructionDefaults)
{
    TroundLabel label;
    EXPECT_FALSE(label.IsLoading());
    EXPECT_EQ(label.size(), QSize(65, 17));
    EXPECT_TRUE(label.AutoSize());
    EXPECT_TRUE(label.ShowAccelChar());
    EXPECT_EQ(label.Alignment(), taLeftJustify);
    EXPECT_EQ(label.Layout(), tlTop);
    EXPECT_FALSE(label.WordWrap());
    EXPECT_FALSE(label.Transparent());
    EXPECT_EQ(label.FocusControl(), nullptr);
    // The published properties, in their order.
    const QMetaObject *meta = label.metaObject();
    QStringList names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    EXPECT_EQ(names, (QStringList{"Alignment", "AutoSize", "Caption", "Color", "FocusControl", "ShowAccelChar",
                                  "Transparent", "Layout", "WordWrap"}));
}
