# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stamp texts, the parse of edited texts, the star date and the regional settings.
add_executable(stamp_text_tests
  ${CMAKE_CURRENT_LIST_DIR}/StampTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarDateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionalSettingsTest.cpp)
target_link_libraries(stamp_text_tests PRIVATE quendrel_stamp GTest::gtest_main)
# The regional-settings tests read de_DE.UTF-8 and en_US.UTF-8.
gtest_discover_tests(stamp_text_tests PROPERTIES
  FIXTURES_REQUIRED quendrel_locales ENVIRONMENT LOCPATH=${QUENDREL_TEST_LOCPATH})
