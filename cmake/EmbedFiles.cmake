# keldron_embed_files(TARGET BASE DIR FILES FILE...): the bytes of each file compiled into
# TARGET, found at run time by its file name (app/watch/embedded_files.h). A FILE is a path
# relative to DIR, or an absolute path (a file installed elsewhere on the machine); its name is
# the last part of the path, and no two may have one name. One call per target. The source
# holding the bytes is generated at build time, again whenever one of the files changes.
set(KELDRON_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake)

function(keldron_embed_files target)
  cmake_parse_arguments(ARG "" "BASE" "FILES" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_files.cpp)
  set(inputs)
  set(names)
  foreach(file IN LISTS ARG_FILES)
    if(IS_ABSOLUTE ${file})
      set(path ${file})
    else()
      set(path ${ARG_BASE}/${file})
    endif()
    get_filename_component(name ${path} NAME)
    if(name IN_LIST names)
      message(FATAL_ERROR "keldron_embed_files(${target}): two files named ${name}")
    endif()
    list(APPEND inputs ${path})
    list(APPEND names ${name})
  endforeach()
  string(REPLACE ";" "|" paths "${inputs}")  # one argument each on the command line
  string(REPLACE ";" "|" names "${names}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DPATHS=${paths} -DNAMES=${names}
            -P ${KELDRON_EMBED_SCRIPT}
    DEPENDS ${inputs} ${KELDRON_EMBED_SCRIPT}
    COMMENT "Embedding ${names}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
