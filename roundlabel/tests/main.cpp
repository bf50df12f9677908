// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <gtest/gtest.h>

#include "OffscreenTestEnvironment.h"

int main(int argc, char **argv)
{
    // No display on the build and test machines: draw offscreen, with none
    // of the caller's Qt settings.
    quendrel::test::useOffscreenPlatformAlone();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
