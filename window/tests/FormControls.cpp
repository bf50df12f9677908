// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormControls.h"

#include <gtest/gtest.h>

namespace {

// findChild searches the whole widget tree below form. A control that is missing, or of another
// type, gives nullptr and a non-fatal failure that names it, so the test goes on with a null
// field.
template <typename T>
T* named(const QWidget& form, const char* name)
{
    T* control = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}

}  // namespace

// Every field is looked up once, here. The pointers are not owned, and Qt deletes these children
// with the form, so a FormControls must not outlive the form it reads.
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
      originalCaption(named<RoundLabel>(form, "originalCaption")),
      originalEnd(named<RoundLabel>(form, "originalEnd")),
      newCaption(named<RoundLabel>(form, "newCaption")),
      newEnd(named<RoundLabel>(form, "newEnd")),
      starDate(named<RoundLabel>(form, "starDate")),
      flashTimer(named<QTimer>(form, "flashTimer"))
{
}
