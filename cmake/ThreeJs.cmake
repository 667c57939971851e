# three.js, which the replay page's 3D view draws with: Debian's libjs-three 111+dfsg1-3
# (tools/packages.txt installs it), compiled into keldron-sim with the page. Its two files are
# checked by their SHA-256 when the build is configured, so that every page is built from the
# same library: another version is refused, saying which one is wanted.
set(KELDRON_THREE_DIR /usr/share/javascript/three CACHE PATH
    "The folder where Debian's libjs-three installs three.js")
set(KELDRON_THREE_VERSION "111+dfsg1-3")
set(KELDRON_THREE_FILES
    ${KELDRON_THREE_DIR}/three.min.js
    ${KELDRON_THREE_DIR}/examples/js/controls/OrbitControls.js)
set(KELDRON_THREE_SHA256
    58adf53c787d8d845399ebf57a977fe6bc7d8b3c6b05cc09a02d373999be1e38
    3d182559eb1c2bce66796a14c5cef723aa0b3698ea8a0703b77b9fd37951c483)

foreach(file expected IN ZIP_LISTS KELDRON_THREE_FILES KELDRON_THREE_SHA256)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: the replay page embeds three.js from Debian's "
                        "libjs-three ${KELDRON_THREE_VERSION} (tools/install_missing.sh build "
                        "installs it)")
  endif()
  file(SHA256 ${file} found)
  if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${file} is not the one of libjs-three ${KELDRON_THREE_VERSION} "
                        "(SHA-256 ${found}, wanted ${expected})")
  endif()
endforeach()
