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
    : pathLabel(named<QLabel>(form, "pathLabel")),
      originalDate(named<QLineEdit>(form, "originalDate")),
      originalTime(named<QLineEdit>(form, "originalTime")),
      newDate(named<QLineEdit>(form, "newDate")),
      newTime(named<QLineEdit>(form, "newTime")),
      infoButton(named<CommandButton>(form, "infoButton")),
      exitButton(named<CommandButton>(form, "exitButton")),
      applyButton(named<CommandButton>(form, "applyButton")),
      dragBar(named<QFrame>(form, "dragBar")),
      originalCaption(named<TroundLabel>(form, "originalCaption")),
      originalEnd(named<TroundLabel>(form, "originalEnd")),
      newCaption(named<TroundLabel>(form, "newCaption")),
      newEnd(named<TroundLabel>(form, "newEnd")),
      starDate(named<TroundLabel>(form, "starDate")),
      flashTimer(named<QTimer>(form, "flashTimer"))
{
}
