# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Stamp texts, the parse of edited texts, the star date and the regional settings.
add_executable(stamp_text_tests
  ${CMAKE_CURRENT_LIST_DIR}/StampTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarDateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionalSettingsTest.cpp)
target_include_directories(stamp_text_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(stamp_text_tests PRIVATE quendrel_stamp GTest::gtest_main)
# The regional-settings tests read de_DE.UTF-8, en_US.UTF-8 and ms_MY.UTF-8.
gtest_discover_tests(stamp_text_tests PROPERTIES
  FIXTURES_REQUIRED quendrel_locales ENVIRONMENT LOCPATH=${QUENDREL_TEST_LOCPATH})

# The table of star dates in StarDateTable.inc is written on x86 by this program,
# with the processor's 80-bit long double; the test holds the committed table to it.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  add_executable(star_date_table ${CMAKE_CURRENT_LIST_DIR}/StarDateTableGen.cpp)
  target_include_directories(star_date_table PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(star_date_table PRIVATE quendrel_stamp)
  add_test(NAME stamp_star_date_table_is_current
           COMMAND star_date_table --check ${CMAKE_CURRENT_LIST_DIR}/StarDateTable.inc)
endif()

# Not a test: shows and reads back stamps under the locales it is given
# (scripts/round-trip-locales.sh gives it every locale the C library supports).
add_executable(stamp_locale_round_trip ${CMAKE_CURRENT_LIST_DIR}/LocaleRoundTrip.cpp)
target_link_libraries(stamp_locale_round_trip PRIVATE quendrel_stamp)
