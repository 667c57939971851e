# keldron_embed_files(TARGET BASE DIR FILES NAME...): the bytes of the files DIR/NAME compiled
# into TARGET, found at run time by NAME (app/watch/embedded_files.h). The source holding them
# is generated at build time, again whenever one of the files changes.
set(KELDRON_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake)

function(keldron_embed_files target)
  cmake_parse_arguments(ARG "" "BASE" "FILES" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_files.cpp)
  set(inputs)
  foreach(name IN LISTS ARG_FILES)
    list(APPEND inputs ${ARG_BASE}/${name})
  endforeach()
  string(REPLACE ";" "|" names "${ARG_FILES}")  # one argument on the command line
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DBASE=${ARG_BASE} -DNAMES=${names}
            -P ${KELDRON_EMBED_SCRIPT}
    DEPENDS ${inputs} ${KELDRON_EMBED_SCRIPT}
    COMMENT "Embedding ${ARG_FILES}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
