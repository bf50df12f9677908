// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls as the tests reach them: by the object names that
// the form gives them, since the form itself is the window's own.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "CommandButton.h"
#include "RoundLabel.h"

struct WindowControls {
    // Finds each control below `form`; a missing one fails the test and
    // stays null.
    explicit WindowControls(const QWidget& window);

    QLabel* pathLabel;
    QLineEdit* originalDate;
    QLineEdit* originalTime;
    QLineEdit* newDate;
    QLineEdit* newTime;
    CommandButton* infoButton;
    CommandButton* exitButton;
    CommandButton* applyButton;
    QFrame* dragBar;
    RoundLabel* originalCaption;
    RoundLabel* originalEnd;
    RoundLabel* newCaption;
    RoundLabel* newEnd;
    RoundLabel* starDate;
    QTimer* flashTimer;
};
