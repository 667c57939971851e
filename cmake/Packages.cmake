# What the two archives of `make package` hold (cmake/MakePackages.cmake zips them).
#   component addon: what a simulator installation takes from us, at the places it holds it:
#     the vessels' modules, their class configs, the hangar's mesh and sound, the scenario;
#     nothing else, so that unpacking it overwrites no file of another add-on.
#   component kit: keldron-sim and its host library, with a whole add-on tree beside them in
#     the layout of the build (bin/, lib/, addon/), so that keldron-sim finds the tree by
#     itself: the add-on's files, the stand-in crew and sound plug-ins and their files, the
#     demo's scenario and script.
# Import libraries of the Windows build go to a component that is never packed.

# Installed copies find the host library beside the program, not in the build folder.
if(NOT WIN32)
  set_target_properties(keldron-sim PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
  foreach(target KELDRONBASE2 KELDRONTRANSPORT keldron_crew_plugin)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../../lib")
  endforeach()
  set_target_properties(keldron_sound_plugin PROPERTIES INSTALL_RPATH "$ORIGIN/../../../lib")
endif()

# The add-on's own files below `prefix` ("" or "addon/").
function(keldron_install_addon component prefix)
  install(TARGETS KELDRONBASE2 KELDRONTRANSPORT
          LIBRARY DESTINATION ${prefix}Modules COMPONENT ${component}
          RUNTIME DESTINATION ${prefix}Modules COMPONENT ${component})
  install(FILES ${CMAKE_SOURCE_DIR}/addon/Config/Vessels/KELDRONBASE2.cfg
                ${CMAKE_SOURCE_DIR}/addon/Config/Vessels/KELDRONTRANSPORT.cfg
          DESTINATION ${prefix}Config/Vessels COMPONENT ${component})
  install(FILES ${KELDRON_ADDON_DIR}/Meshes/KELDRONBASE6.msh
          DESTINATION ${prefix}Meshes COMPONENT ${component})
  install(FILES ${KELDRON_ADDON_DIR}/Sound/Vessel/GREYSTONEHOLD/ambient.wav
          DESTINATION ${prefix}Sound/Vessel/GREYSTONEHOLD COMPONENT ${component})
  install(FILES ${CMAKE_SOURCE_DIR}/addon/Scenarios/KeldronDemo.scn
          DESTINATION ${prefix}Scenarios COMPONENT ${component})
endfunction()

keldron_install_addon(addon "")
keldron_install_addon(kit "addon/")

install(TARGETS keldron-sim RUNTIME DESTINATION bin COMPONENT kit)
install(TARGETS keldronsim
        RUNTIME DESTINATION bin COMPONENT kit
        LIBRARY DESTINATION lib COMPONENT kit
        ARCHIVE DESTINATION lib COMPONENT import-libraries)
install(TARGETS keldron_crew_plugin
        RUNTIME DESTINATION addon/Modules COMPONENT kit
        LIBRARY DESTINATION addon/Modules COMPONENT kit
        ARCHIVE DESTINATION lib COMPONENT import-libraries)
install(TARGETS keldron_sound_plugin
        RUNTIME DESTINATION addon/Modules/Plugin COMPONENT kit
        LIBRARY DESTINATION addon/Modules/Plugin COMPONENT kit
        ARCHIVE DESTINATION lib COMPONENT import-libraries)
install(FILES ${CMAKE_SOURCE_DIR}/addon/host.cfg DESTINATION addon COMPONENT kit)
install(FILES ${CMAKE_SOURCE_DIR}/addon/Config/Vessels/UMmu.cfg
        DESTINATION addon/Config/Vessels COMPONENT kit)
install(FILES ${CMAKE_SOURCE_DIR}/addon/Meshes/mmu.msh DESTINATION addon/Meshes COMPONENT kit)
install(FILES ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ummu.msh
              ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ummuMED.msh
              ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ummuSCI.msh
              ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ummuSEC.msh
              ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ummuTECH.msh
              ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ummuVIP.msh
              ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ummup.msh
              ${CMAKE_SOURCE_DIR}/addon/Meshes/UMmu/ver.dtf
        DESTINATION addon/Meshes/UMmu COMPONENT kit)
install(FILES ${CMAKE_SOURCE_DIR}/addon/Scenarios/KeldronDemo.ksc
        DESTINATION addon/Scenarios COMPONENT kit)
# The crew plug-in's role-file folder exists in an installation even when it holds no role.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/addon/Config/UMMUIdConfig\")"
        COMPONENT kit)

# Each archive's README: what it is, how to run it, what the modules bind to.
if(WIN32)
  set(KELDRON_PLATFORM windows-i686)
  set(KELDRON_PLATFORM_TEXT "32-bit Windows build")
  set(KELDRON_PROGRAM "bin\\keldron-sim.exe")
  set(KELDRON_HOST_LIBRARY "bin\\keldronsim.dll")
  set(KELDRON_PLAY_TEXT "")
  set(KELDRON_BINDING_TEXT
      "Modules/KELDRONBASE2.dll and Modules/KELDRONTRANSPORT.dll are 32-bit Windows DLLs\nthat bind to keldronsim.dll, the host library of this project's headless host\nkeldron-sim.")
  set(KELDRON_LOAD_FAILURE_TEXT
      "\n(the loader fails with error 126, \"the specified module could not be found\")")
  set(KELDRON_NEEDS_TEXT
      "\nplay, the hangar live in a terminal, is not in the Windows build.\n")
else()
  set(KELDRON_PLATFORM linux)
  set(KELDRON_PLATFORM_TEXT "Linux build (x86-64)")
  set(KELDRON_PROGRAM "bin/keldron-sim")
  set(KELDRON_HOST_LIBRARY "lib/libkeldronsim.so")
  set(KELDRON_PLAY_TEXT ",\nor live in a terminal (bin/keldron-sim play KeldronDemo.scn)")
  set(KELDRON_BINDING_TEXT
      "Modules/KELDRONBASE2.dll and Modules/KELDRONTRANSPORT.dll are Linux shared objects\nunder the simulator's file names, linked to libkeldronsim.so, the host library of this\nproject's headless host keldron-sim.")
  set(KELDRON_LOAD_FAILURE_TEXT "")
  set(KELDRON_NEEDS_TEXT "\nThe program needs Debian's libncurses6 and libstdc++6.\n")
endif()
set(KELDRON_README_DIR ${CMAKE_BINARY_DIR}/package-readmes)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package-readmes/addon.txt.in
               ${KELDRON_README_DIR}/README-KELDRONBASE2.txt @ONLY NEWLINE_STYLE UNIX)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package-readmes/kit.txt.in
               ${KELDRON_README_DIR}/README.txt @ONLY NEWLINE_STYLE UNIX)
install(FILES ${KELDRON_README_DIR}/README-KELDRONBASE2.txt DESTINATION . COMPONENT addon)
install(FILES ${KELDRON_README_DIR}/README.txt DESTINATION . COMPONENT kit)
