// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormControls.h"

#include <gtest/gtest.h>

namespace {

template <typename T>
T* named(const QWidget& form, const char* name)
{
    T* control = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}

}  // namespace

FormControls::FormControls(const QWidget& form)
    : Label1(named<QLabel>(form, "Label1")),
      Edit1(named<QLineEdit>(form, "Edit1")),
      Edit2(named<QLineEdit>(form, "Edit2")),
      Edit3(named<QLineEdit>(form, "Edit3")),
      Edit4(named<QLineEdit>(form, "Edit4")),
      LabelInfo(named<TCommandLabel>(form, "LabelInfo")),
      LabelExit(named<TCommandLabel>(form, "LabelExit")),
      LabelGetIt(named<TCommandLabel>(form, "LabelGetIt")),
      Panel_left(named<QFrame>(form, "Panel_left")),
      roundLabel1(named<TroundLabel>(form, "roundLabel1")),
      roundLabel2(named<TroundLabel>(form, "roundLabel2")),
      roundLabel3(named<TroundLabel>(form, "roundLabel3")),
      roundLabel4(named<TroundLabel>(form, "roundLabel4")),
      LabelStarDate(named<TroundLabel>(form, "LabelStarDate")),
      Timer1(named<QTimer>(form, "Timer1"))
{
}
