# Where `cmake --install` puts hotaru (the file-system conventions of GNUInstallDirs) and the
# Debian package that `cpack -G DEB` makes of that layout (scripts/make-deb.sh).
include(GNUInstallDirs)

# The movie module is the program's private part, not a library others link, so it lives in
# a folder of hotaru's own. The program finds it there by the path from its own folder,
# which holds wherever the tree is installed (--prefix, DESTDIR, an extracted package).
set(HOTARU_INSTALL_MODULEDIR lib/hotaru CACHE STRING "Where the movie module is installed")
set(HOTARU_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/hotaru)
file(RELATIVE_PATH HOTARU_MODULE_FROM_PROGRAM
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${HOTARU_INSTALL_MODULEDIR})
target_compile_definitions(hotaru PRIVATE HOTARU_MODULE_FROM_PROGRAM="${HOTARU_MODULE_FROM_PROGRAM}")

install(TARGETS hotaru hotaru-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS hotaru_movies LIBRARY DESTINATION ${HOTARU_INSTALL_MODULEDIR})

# The demo game as the build made it: its configuration file and archives only, never the
# glyph cache or the saves that playing it in the build tree leaves beside them, nor the
# build's intermediate files.
if(TARGET demo_game)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/demo/game/ DESTINATION ${HOTARU_INSTALL_DATADIR}/demo
    FILES_MATCHING PATTERN "_CONFIG.KTD" PATTERN "kd_*.ktd"
    PATTERN "save" EXCLUDE PATTERN ".build" EXCLUDE)
endif()

# The package's changelog, compressed as Debian wants it (gzip -9n: no name, no time, so
# the same sources make the same package).
set(HOTARU_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
file(STRINGS ${HOTARU_CHANGELOG} HOTARU_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT HOTARU_CHANGELOG_TOP MATCHES "^hotaru \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog begins with \"${HOTARU_CHANGELOG_TOP}\": "
    "its newest entry must be for version ${PROJECT_VERSION}, the version of project()")
endif()
set(HOTARU_CHANGELOG_GZ ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${HOTARU_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${HOTARU_CHANGELOG} ${HOTARU_CHANGELOG_GZ}
  DEPENDS ${HOTARU_CHANGELOG}
  VERBATIM)
add_custom_target(hotaru_changelog ALL DEPENDS ${HOTARU_CHANGELOG_GZ})
install(FILES ${HOTARU_CHANGELOG_GZ} ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${CMAKE_CURRENT_LIST_DIR}/Desktop.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hotaru)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "visual-novel engine for games of a Windows engine")
set(CPACK_PACKAGE_DESCRIPTION
  "hotaru plays visual novels made for a Windows visual-novel engine from their\n"
  "own files: the same archives, compiled scripts, configuration file, pictures,\n"
  "music and saves. It also ships hotaru-tool, the authoring tools a game maker\n"
  "needs: a script compiler, an archive packer, picture and audio encoders and a\n"
  "configuration-file builder. A small demo game is included.")
list(JOIN CPACK_PACKAGE_DESCRIPTION "" CPACK_PACKAGE_DESCRIPTION)
set(HOTARU_PACKAGE_MAINTAINER "hotaru developers <hotaru@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${HOTARU_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": that section is for packages whose programs are in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the libraries the programs and the module link (dpkg-shlibdeps); the
# Japanese fonts are what a game's "ＭＳ 明朝" and "ＭＳ ゴシック" are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
