# Header-only libraries from Debian's packages (CLI11, nlohmann-json). The Linux build finds
# them as installed; the cross build must not search the build machine's include folder (its
# C library headers would shadow mingw-w64's), so it gets a copy of each library's own header
# folder alone.
function(keldron_header_library target package header_folder)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(${package} REQUIRED)
    return()
  endif()
  find_path(KELDRON_${package}_HEADERS ${header_folder} PATHS /usr/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KELDRON_${package}_HEADERS)
    message(FATAL_ERROR "${package}: no ${header_folder} in /usr/include (install its -dev package)")
  endif()
  set(copy ${CMAKE_BINARY_DIR}/header-libraries/${package})
  file(COPY ${KELDRON_${package}_HEADERS}/${header_folder} DESTINATION ${copy})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${copy})
endfunction()

keldron_header_library(CLI11::CLI11 CLI11 CLI)
keldron_header_library(nlohmann_json::nlohmann_json nlohmann_json nlohmann)
