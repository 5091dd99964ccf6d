# Makes the manual page into Markdown at MADE and compares it with COMMITTED.
execute_process(COMMAND ${PYTHON} ${TOOL} ${PAGE} ${MADE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "man-to-markdown failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(SEND_ERROR "docs/manual.md is out of date: cmake --build --preset dev --target manual_markdown")
endif()
