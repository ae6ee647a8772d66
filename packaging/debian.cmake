# What `cmake --install` puts beside the program, and the Debian package that
# `cpack` (or `cmake --workflow --preset package`) makes of it. Debian wants
# the manual page and the changelog compressed without a name or time stamp
# (gzip -9n), and the licence as a machine-readable copyright file; both are
# made here from the files of the source tree, so they cannot drift from them.
# Expects ZOLV_MAINTAINER and ZOLV_LINK_STATIC from the top CMakeLists.txt.
include(GNUInstallDirs)
set(out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${out})

# A version bump needs a changelog entry and a new date on the manual page.
file(STRINGS packaging/changelog.in top LIMIT_COUNT 1)
if(NOT top MATCHES "^zolv \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in does not start with version ${PROJECT_VERSION}")
endif()
file(STRINGS doc/zolv.1 th REGEX "^\\.TH ")
if(NOT th MATCHES "\"zolv ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "doc/zolv.1 is not for version ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE packaging/changelog.in doc/zolv.1)

# usr/share/doc/zolv/copyright: the MIT licence (Debian calls it Expat) in
# the layout of Debian's copyright format.
file(READ LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.+)")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the terms")
endif()
set(holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" body)
# Debian's format indents the text by one space and writes a blank line as a
# lone dot.
string(REPLACE "\n\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body " ${body}")
file(CONFIGURE OUTPUT ${out}/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zolv

Files: *
Copyright: @holder@
License: Expat
@body@
")

configure_file(packaging/changelog.in ${out}/changelog @ONLY)

find_program(ZOLV_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${out}/zolv.1.gz
  COMMAND ${ZOLV_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/doc/zolv.1 > ${out}/zolv.1.gz
  DEPENDS doc/zolv.1 VERBATIM)
add_custom_command(OUTPUT ${out}/changelog.gz
  COMMAND ${ZOLV_GZIP} -9n -c ${out}/changelog > ${out}/changelog.gz
  DEPENDS ${out}/changelog VERBATIM)
add_custom_target(zolv_docs ALL DEPENDS ${out}/zolv.1.gz ${out}/changelog.gz)

install(TARGETS zolv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The helpers `zolv model --format step` and `zolv drawing -o FILE.pdf` run.
install(TARGETS zolv-step zolv-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zolv)
install(FILES ${out}/zolv.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${out}/copyright ${out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(ZOLV_LINK_STATIC)
  install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME zolv)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZOLV_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZOLV_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design of smooth-walled pyramidal horn antennas")
set(CPACK_PACKAGE_DESCRIPTION
    "An interactive console program that designs smooth-walled pyramidal horns from\n"
    "a wanted edge taper at given H- and E-plane angles, a frequency and an input\n"
    "waveguide, and analyses the horns it designed (phase centres, edge taper and\n"
    "spillover level at further angles). It writes the reports SYNTZLV.TXT and\n"
    "ANALZLV.TXT in the working directory.\n"
    ".\n"
    "Its commands give the same designs as JSON or CSV, the predicted patterns as\n"
    "tables and SVG plots, dimensioned drawings, solid models (STL, OpenSCAD) and,\n"
    "with openEMS installed, a full-wave check of a designed horn.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The full-wave check runs openEMS; everything else works without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS openems)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the helpers need (OpenCASCADE, librsvg), and with a dynamic zolv the C
# and C++ runtime versions, as dpkg-shlibdeps finds them.
find_program(ZOLV_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZOLV_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libgcc-s1, libstdc++6, libocct-data-exchange-7.6, libocct-modeling-algorithms-7.6, librsvg2-2, libcairo2")
endif()
include(CPack)
