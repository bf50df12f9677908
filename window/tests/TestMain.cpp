// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests (and the high-density ones) inside one QApplication
// on Qt's offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "MainWindow.h"
#include "OffscreenTestEnvironment.h"

int main(int argc, char** argv)
{
    // The same environment whatever the caller's: no screen (the window
    // draws into memory) and no Qt settings of the caller's (the high-density
    // tests keep their scale factor), universal time, the C locale in UTF-8,
    // no list of message languages, and the test locales where the build
    // made them.
#if defined(QUENDREL_TEST_IN_SCREEN_READER_SESSION)
    // The platform, the display and the buses are those of the session its
    // script made.
#elif defined(QUENDREL_TEST_KEEPS_SCALE_FACTOR)
    quendrel::test::useOffscreenPlatformAlone("QT_SCALE_FACTOR");
#else
    quendrel::test::useOffscreenPlatformAlone();
#endif
    setenv("TZ", "UTC", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
#ifdef QUENDREL_TEST_LOCPATH
    setenv("LOCPATH", QUENDREL_TEST_LOCPATH, 1);
#endif
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    quendrel::setUpApplication();
    return RUN_ALL_TESTS();
}
