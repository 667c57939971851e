# Helpers shared by the folders' build files.

# Code that runs inside the simulator's process: no exceptions, only the exports visible.
# Its calls into the host go straight through the address table, not through a stub each
# (the per-step path calls the host for every vessel it looks at).
function(keldron_module_code target)
  target_compile_options(${target} PRIVATE -fno-exceptions)
  # On Windows a DLL exports only what is marked for export anyway.
  if(NOT WIN32)
    target_compile_options(${target} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden
                                             -fno-plt)
  endif()
endfunction()

# The vessel modules' own code (module/, hangar/, crew/, vessel_kit/, transport/): module code
# with every parameter used; where the host's signature forces one, it stays unnamed.
function(keldron_vessel_code target)
  keldron_module_code(${target})
  target_compile_options(${target} PRIVATE -Wunused-parameter)
endfunction()

# Puts a loadable library into the add-on tree under the host's file name,
# e.g. keldron_addon_library(KELDRONBASE2 Modules KELDRONBASE2.dll).
function(keldron_addon_library target folder filename)
  get_filename_component(stem ${filename} NAME_WE)
  get_filename_component(ext ${filename} LAST_EXT)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${stem}
    SUFFIX ${ext}
    LIBRARY_OUTPUT_DIRECTORY ${KELDRON_ADDON_DIR}/${folder}
    BUILD_RPATH ${CMAKE_BINARY_DIR}/lib)
  target_link_libraries(${target} PRIVATE keldronsim)
  keldron_module_code(${target})
endfunction()
