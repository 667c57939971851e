# What the mingw-w64 toolchain files share; KELDRON_MINGW_TRIPLET names the target.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KELDRON_MINGW_TRIPLET})

set(CMAKE_C_COMPILER ${KELDRON_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELDRON_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KELDRON_MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${KELDRON_MINGW_TRIPLET}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${KELDRON_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program and library carries its own C++ runtime, as an add-on DLL must: the simulator
# ships none of the compiler's runtime libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine.
find_program(KELDRON_WINE wine)
if(KELDRON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KELDRON_WINE})
endif()
