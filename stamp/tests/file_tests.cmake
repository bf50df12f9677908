# SPDX-FileCopyrightText: 2026 the Quendrel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Calendar arithmetic, the packed form, file access and the current file.
add_executable(stamp_packed_tests ${CMAKE_CURRENT_LIST_DIR}/PackedStampTest.cpp)
target_link_libraries(stamp_packed_tests PRIVATE quendrel_stamp GTest::gtest_main)
gtest_discover_tests(stamp_packed_tests)

add_executable(stamp_file_tests
  ${CMAKE_CURRENT_LIST_DIR}/StampFileTest.cpp)
target_link_libraries(stamp_file_tests PRIVATE quendrel_stamp stamp_test_support GTest::gtest_main)
gtest_discover_tests(stamp_file_tests)

add_executable(stamp_current_file_tests
  ${CMAKE_CURRENT_LIST_DIR}/CurrentFileTest.cpp)
target_link_libraries(stamp_current_file_tests PRIVATE quendrel_stamp stamp_test_support GTest::gtest_main)
gtest_discover_tests(stamp_current_file_tests)

# The write's read-back, against file systems that take a new time and keep
# another: the test program stands in for the system's futimens.
add_executable(stamp_kept_time_tests ${CMAKE_CURRENT_LIST_DIR}/KeptTimeTest.cpp)
target_link_libraries(stamp_kept_time_tests PRIVATE quendrel_stamp stamp_test_support GTest::gtest_main)
gtest_discover_tests(stamp_kept_time_tests)

# The watch on a shown file's path, on real files.
add_executable(stamp_path_watch_tests ${CMAKE_CURRENT_LIST_DIR}/PathWatchTest.cpp)
target_link_libraries(stamp_path_watch_tests PRIVATE quendrel_stamp stamp_test_support GTest::gtest_main)
gtest_discover_tests(stamp_path_watch_tests)
