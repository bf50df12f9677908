# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A soak of the current file: thousands of writes and loads in a row must leave
# no descriptor open, no memory behind and every file's contents as they were.
add_executable(stamp_soak_tests ${CMAKE_CURRENT_LIST_DIR}/SoakTest.cpp)
target_link_libraries(stamp_soak_tests PRIVATE quendrel_stamp stamp_test_support GTest::gtest_main)
gtest_discover_tests(stamp_soak_tests PROPERTIES LABELS soak ENVIRONMENT TZ=UTC DISCOVERY_TIMEOUT 60)
