// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests (and the high-density ones) inside one QApplication
// on Qt's offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "MainWindow.h"

int main(int argc, char** argv)
{
    // No screen is needed: the window draws into memory.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    quendrel::setUpApplication();
    return RUN_ALL_TESTS();
}
