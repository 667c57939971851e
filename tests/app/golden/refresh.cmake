# Rewrites the demo's golden story and event stream from a run of the built program:
#   cmake -DPROGRAM=<keldron-sim> -DGOLDEN=<golden folder> -DWORK=<scratch folder> -P refresh.cmake
# (`make golden` does this). Only a clean run (exit 0, nothing on standard error) is kept.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${PROGRAM} demo
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${WORK}/demo.txt
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the demo did not run cleanly (exit ${status}); golden files kept as they were:\n${errors}")
endif()
file(COPY_FILE ${WORK}/demo.txt ${GOLDEN}/demo.txt)
file(COPY_FILE ${WORK}/keldron-demo-events.txt ${GOLDEN}/demo-events.txt)
file(REMOVE_RECURSE ${WORK})
message(STATUS "Golden story and events written in ${GOLDEN} (review them with git diff)")
