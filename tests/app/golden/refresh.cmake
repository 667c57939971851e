# Rewrites the demo's golden transcript from a run of the built program:
#   cmake -DPROGRAM=<keldron-sim> -DTRANSCRIPT=<demo.txt> -P refresh.cmake
# (`make golden` does this). Only a clean run (exit 0, nothing on standard error) is kept.
execute_process(
  COMMAND ${PROGRAM} demo
  OUTPUT_FILE ${TRANSCRIPT}.new
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT errors STREQUAL "")
  file(REMOVE ${TRANSCRIPT}.new)
  message(FATAL_ERROR "the demo did not run cleanly (exit ${status}); transcript kept as it was:\n${errors}")
endif()
file(RENAME ${TRANSCRIPT}.new ${TRANSCRIPT})
message(STATUS "Golden transcript written: ${TRANSCRIPT} (review it with git diff)")
