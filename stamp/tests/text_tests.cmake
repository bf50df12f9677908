# Stamp texts, the parse of edited texts, the star date and the regional settings.
add_executable(stamp_text_tests
  ${CMAKE_CURRENT_LIST_DIR}/StampTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarDateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionalSettingsTest.cpp)
target_include_directories(stamp_text_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(stamp_text_tests PRIVATE quendrel_stamp GTest::gtest_main)
gtest_discover_tests(stamp_text_tests)

