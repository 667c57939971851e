# The zip archives of one build:
#   cmake -DBUILD=<build folder> -DPLATFORM=<name> -DOUT=<folder> -P cmake/MakePackages.cmake
# writes OUT/keldronbase2-addon-PLATFORM.zip, to unpack in the simulator's folder (its entries
# are Config/..., Meshes/..., Modules/..., Scenarios/..., Sound/...), and
# OUT/keldron-sim-kit-PLATFORM.zip, which holds one folder keldron-sim-kit-PLATFORM with
# bin/, lib/ and addon/. Each component of the build (cmake/Packages.cmake) is installed into
# a fresh staging folder with its binaries stripped, then zipped.
foreach(name BUILD PLATFORM OUT)
  if(NOT ${name})
    message(FATAL_ERROR "MakePackages: -D${name}=... is missing")
  endif()
endforeach()
find_program(ZIP zip REQUIRED)
get_filename_component(OUT ${OUT} ABSOLUTE)
set(stage ${OUT}/stage-${PLATFORM})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${OUT})

# install_component(component prefix): the component's files under stage/prefix.
function(install_component component prefix)
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component ${component} --prefix ${prefix} --strip
    OUTPUT_QUIET
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "MakePackages: installing ${component} of ${BUILD} failed")
  endif()
endfunction()

# zip_folder(archive folder entry): the entry (a file or folder) of folder, recursively.
function(zip_folder archive folder entry)
  file(REMOVE ${archive})
  execute_process(COMMAND ${ZIP} -q -r -X ${archive} ${entry}
                  WORKING_DIRECTORY ${folder}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "MakePackages: zip of ${folder} failed")
  endif()
  message(STATUS "Wrote ${archive}")
endfunction()

install_component(addon ${stage}/addon)
zip_folder(${OUT}/keldronbase2-addon-${PLATFORM}.zip ${stage}/addon .)
set(kit keldron-sim-kit-${PLATFORM})
install_component(kit ${stage}/kit/${kit})
zip_folder(${OUT}/${kit}.zip ${stage}/kit ${kit})
file(REMOVE_RECURSE ${stage})
