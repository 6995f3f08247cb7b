# Runs the screenshot tool for one dialog and checks that it wrote a PNG
# with a picture of some size. Called by CTest with TOOL, DIALOG and OUTPUT,
# and EMULATOR, what runs TOOL in a cross build (empty in a native one).
file(REMOVE "${OUTPUT}")
execute_process(COMMAND ${EMULATOR} "${TOOL}" "${OUTPUT}" "${DIALOG}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "yirl_screenshot ${DIALOG} failed: ${result}")
endif()
if(NOT EXISTS "${OUTPUT}")
  message(FATAL_ERROR "yirl_screenshot ${DIALOG} wrote no file")
endif()
# The PNG signature, then the IHDR chunk with the width and the height.
file(READ "${OUTPUT}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 8 width)
string(SUBSTRING "${head}" 40 8 height)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUTPUT} is not a PNG image")
endif()
if(width STREQUAL "00000000" OR height STREQUAL "00000000")
  message(FATAL_ERROR "${OUTPUT} is an empty image")
endif()
file(REMOVE "${OUTPUT}")
