# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that walk whole spaces: every packed date and time word, every day from
# the year 100 to 9999 through its texts.
add_executable(stamp_exhaustive_tests ${CMAKE_CURRENT_LIST_DIR}/ExhaustiveTest.cpp)
target_link_libraries(stamp_exhaustive_tests PRIVATE quendrel_stamp GTest::gtest_main)
gtest_discover_tests(stamp_exhaustive_tests PROPERTIES LABELS exhaustive DISCOVERY_TIMEOUT 60)
