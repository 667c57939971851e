# The Windows build (mingw-w64, see mingw-w64-i686.cmake): GoogleTest built from its sources
# with the cross compiler, the host library under its Windows name with its import library,
# and the test programs run under Wine.

# Debian ships GoogleTest as sources only; build them with the cross compiler.
set(KELDRON_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the cross build")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KELDRON_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
  # GoogleTest's own warnings are not ours.
  target_compile_options(${lib} PRIVATE -w)
endforeach()

# The C library's own printf family formats numbers as the Linux build does ("%g", "%zu",
# infinities). The compiler still checks formats as the platform's older printf reads them,
# which would flag "%zu"; the Linux build checks the same format texts.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1 _USE_MATH_DEFINES)
add_compile_options(-Wno-format)
# The 32-bit build computes in SSE2 registers as the x86-64 Linux build does, not in the x87
# unit's 80-bit ones, so that both give the same numbers to the last digit (the generated mesh,
# the door positions, the walks).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options(-msse2 -mfpmath=sse)
endif()
# Entry points found with GetProcAddress are cast to their real types.
add_compile_options(-Wno-cast-function-type)

# Unix paths compiled into the tests reach the file system through Wine's drive Z:.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(KELDRON_RUNTIME_PATH_PREFIX "Z:")
endif()

# Test programs under Wine. Each process costs Wine far more than Linux, so a program runs
# once for all its tests, except where module-wide state must start empty for every test:
# there CTest runs each test in its own process. The crew library linked into tests_crew keeps
# its role table, link table and version cache for the life of the process, and so does
# tests_vessel_kit; in tests_hangar, tests_module and tests_transport the module loads the crew
# plug-in through the real loader and never lets it go, so its action-area table would outlive
# the test, and so would the plug-in that tests_plugins drives; the library tests of
# tests_sim_world and a fault test of tests_sim_face watch libraries load and unload, and the
# face's action-area listing must see the crew plug-in's table before any other test filled
# it.
set(KELDRON_FRESH_PROCESS_PROGRAMS tests_crew tests_hangar tests_hangar_logic tests_module
    tests_plugins tests_sound tests_transport tests_vessel_kit)
set(KELDRON_FRESH_PROCESS_TESTS_tests_sim_world "Libraries.*")
set(KELDRON_FRESH_PROCESS_TESTS_tests_sim_face
    "DumpAndFaults.FaultsMakeTheirOperationsFail:DumpAndFaults.ActionAreasComeFromTheLoadedCrewPlugin")
function(keldron_windows_test_program target)
  if(target IN_LIST KELDRON_FRESH_PROCESS_PROGRAMS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 120)
  elseif(DEFINED KELDRON_FRESH_PROCESS_TESTS_${target})
    set(fresh ${KELDRON_FRESH_PROCESS_TESTS_${target}})
    add_test(NAME ${target} COMMAND ${target} --gtest_filter=-${fresh})
    set_tests_properties(${target} PROPERTIES TIMEOUT 300)
    gtest_discover_tests(${target} TEST_FILTER ${fresh} DISCOVERY_TIMEOUT 120
                         PROPERTIES TIMEOUT 120)
  else()
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# The same scripts on Linux and under Wine give the same events and saved scenarios.
set(KELDRON_LINUX_SIM "" CACHE FILEPATH "keldron-sim of a Linux build, to compare runs with")
if(KELDRON_LINUX_SIM AND CMAKE_CROSSCOMPILING_EMULATOR)
  add_test(NAME same_runs_on_linux_and_windows
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/same-runs.sh ${KELDRON_LINUX_SIM}
                   $<TARGET_FILE:keldron-sim>)
  set_tests_properties(same_runs_on_linux_and_windows PROPERTIES TIMEOUT 300)
endif()

# Every target defined in a folder and the folders below it.
function(keldron_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    keldron_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Runs after every folder has been read, when all targets exist.
function(keldron_windows_targets)
  # A DLL is a runtime file on Windows: one whose folder asks for a place of its own (the
  # add-on tree's Modules/, the test modules' folder) goes there; the others, the host's
  # library among them, go with the programs.
  keldron_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(SHARED|MODULE)_LIBRARY$")
      continue()
    endif()
    get_target_property(libraryDir ${target} LIBRARY_OUTPUT_DIRECTORY)
    get_target_property(runtimeDir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(libraryDir AND NOT libraryDir STREQUAL CMAKE_LIBRARY_OUTPUT_DIRECTORY
       AND NOT libraryDir STREQUAL runtimeDir)
      set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${libraryDir})
    endif()
  endforeach()

  # keldronsim.dll and its import library libkeldronsim.dll.a. Besides what host/ marks, it
  # exports the test and command-line interface of sim/, as the Linux library does.
  set_target_properties(keldronsim PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
  foreach(part keldronsim keldron_sim_platform keldron_sim_world keldron_sim_recorder
          keldron_sim_face)
    target_compile_definitions(${part} PRIVATE KELDRON_BUILDING_HOST)
  endforeach()
  target_link_options(keldronsim PRIVATE -Wl,--export-all-symbols
    -Wl,--exclude-libs=libgcc.a:libgcc_eh.a:libstdc++.a:libwinpthread.a:libpthread.a:libmingwex.a:libmingw32.a:libmoldname.a:libssp.a)
  # An import library is an archive, read in link order: the static libraries of module code
  # that call the host must come before it on every link line.
  foreach(lib keldron_crew keldron_hangar keldron_sound)
    if(TARGET ${lib})
      target_link_libraries(${lib} INTERFACE keldronsim)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL keldron_windows_targets)
