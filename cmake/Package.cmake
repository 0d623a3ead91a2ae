# Packages of an install (scripts/package makes both, see docs/install.md):
#   gleamseeker_VERSION_ARCH.deb      installs into /usr (built with GS_DEBIAN_LAYOUT), with its
#                                     dependencies declared
#   gleamseeker-VERSION-Linux.tar.gz  the install tree, to unpack anywhere: run paths and the
#                                     asset search are relative to the programs
set(GS_PACKAGE_MAINTAINER "Gleamseeker developers <developers@gleamseeker.org>"
  CACHE STRING "Who answers for the packages (the .deb's Maintainer field)")

set(CPACK_PACKAGE_NAME gleamseeker)
set(CPACK_PACKAGE_VENDOR "The Gleamseeker developers")
set(CPACK_PACKAGE_CONTACT ${GS_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match-3 puzzle game")
# One string: a list would be joined with semicolons. Lines stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Swap two neighbouring candies to line up three or more of a colour, clear jars\n"
  "and jelly, bring drops down and fire striped candies, bombs and rainbows, level\n"
  "after level on a map.\n"
  "The package also holds gleamseeker-sim, which plays levels headless to tell how\n"
  "hard they are.")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME gleamseeker-${PROJECT_VERSION}-Linux)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${GS_PACKAGE_MAINTAINER})
# dpkg-shlibdeps finds what the programs and the library link; libcurl is opened at the first
# download and the GL driver is found through libglvnd at run time, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
# The library is the programs' own, found through their run path: the loader's cache need not
# know it, so no ldconfig calls in the maintainer scripts.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_LDCONFIG OFF)

# What every Debian package carries in its doc folder: the copyright (ours and the bundled font's)
# and the changelog, compressed as policy asks (-n: no name or time in it, so it is reproducible).
set(GS_DOC_DIR ${CMAKE_BINARY_DIR}/desktop/doc)
configure_file(host/desktop/linux/copyright.in ${GS_DOC_DIR}/copyright @ONLY)
add_custom_command(OUTPUT ${GS_DOC_DIR}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/host/desktop/linux/changelog > ${GS_DOC_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/host/desktop/linux/changelog
  COMMENT "Compressing the changelog")
add_custom_target(package_docs ALL DEPENDS ${GS_DOC_DIR}/changelog.gz)
install(FILES ${GS_DOC_DIR}/copyright ${GS_DOC_DIR}/changelog.gz DESTINATION ${GS_INSTALL_DATADIR}/doc/gleamseeker)
# The lintian findings that are explained rather than fixed, each with its reason.
if(GS_DEBIAN_LAYOUT)
  install(FILES host/desktop/linux/lintian-overrides DESTINATION ${GS_INSTALL_DATADIR}/lintian/overrides
    RENAME gleamseeker)
endif()

include(CPack)
