# Runs the star date table's generator and fails when its output differs from
# the committed table. -DGENERATOR=program -DTABLE=file [-DEMULATOR=runner]
execute_process(COMMAND ${EMULATOR} ${GENERATOR} OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
file(READ ${TABLE} committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "${TABLE} is not what the generator writes now; rewrite it with\n"
                      "  ${GENERATOR} > ${TABLE}")
endif()
