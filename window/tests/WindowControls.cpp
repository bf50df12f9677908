// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowControls.h"

#include <gtest/gtest.h>

namespace {

// Looks for a child of type T with that object name anywhere below the window; a missing or
// differently typed control is a non-fatal failure that returns null, so the test goes on until it
// uses that pointer.
template <typename T>
T* named(const QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}

}  // namespace

// Every lookup is independent, so one missing control still lets the others be found and reported.
WindowControls::WindowControls(const QWidget& window)
    : pathLabel(named<QLabel>(window, "pathLabel")),
      originalDate(named<QLineEdit>(window, "originalDate")),
      originalTime(named<QLineEdit>(window, "originalTime")),
      newDate(named<QLineEdit>(window, "newDate")),
      newTime(named<QLineEdit>(window, "newTime")),
      infoButton(named<CommandButton>(window, "infoButton")),
      exitButton(named<CommandButton>(window, "exitButton")),
      applyButton(named<CommandButton>(window, "applyButton")),
      dragBar(named<QFrame>(window, "dragBar")),
      originalCaption(named<RoundLabel>(window, "originalCaption")),
      originalEnd(named<RoundLabel>(window, "originalEnd")),
      newCaption(named<RoundLabel>(window, "newCaption")),
      newEnd(named<RoundLabel>(window, "newEnd")),
      starDate(named<RoundLabel>(window, "starDate")),
      flashTimer(named<QTimer>(window, "flashTimer"))
{
}
