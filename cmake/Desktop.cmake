# What a desktop shows of hotaru once installed: the menu entry, the icon in the hicolor
# theme, the AppStream description, the manual pages, the bash completions, and the type of
# a game's configuration file, which the menu entry opens.
set(HOTARU_APP_ID io.github.hotaru.hotaru CACHE STRING "The desktop's name of the application")
set(HOTARU_HOMEPAGE https://hotaru.example.org CACHE STRING
  "Where the project is published (AppStream: the homepage, and the screenshot under screenshots/)")
set(HOTARU_GAME_MIME_TYPE application/x-hotaru-game)
# The window carries the same name, so that the desktop shows it as this application.
target_compile_definitions(hotaru_platform_sdl PRIVATE HOTARU_APP_ID="${HOTARU_APP_ID}")
set(HOTARU_DESKTOP_OUT ${PROJECT_BINARY_DIR}/packaging)
set(HOTARU_DESKTOP_SRC ${PROJECT_SOURCE_DIR}/packaging)

# The release date of AppStream is the newest changelog entry's (" -- NAME  Mon, 04 Jan 2027").
file(STRINGS ${HOTARU_DESKTOP_SRC}/debian/changelog HOTARU_CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
if(NOT HOTARU_CHANGELOG_TRAILER MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/debian/changelog: no date in \"${HOTARU_CHANGELOG_TRAILER}\"")
endif()
set(HOTARU_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND HOTARU_MONTHS ${CMAKE_MATCH_2} HOTARU_MONTH)
math(EXPR HOTARU_MONTH "${HOTARU_MONTH} + 1" OUTPUT_FORMAT DECIMAL)
if(HOTARU_MONTH LESS 10)
  set(HOTARU_MONTH 0${HOTARU_MONTH})
endif()
set(HOTARU_RELEASE_DATE ${CMAKE_MATCH_3}-${HOTARU_MONTH}-${CMAKE_MATCH_1})

configure_file(${HOTARU_DESKTOP_SRC}/desktop/hotaru.desktop.in
  ${HOTARU_DESKTOP_OUT}/${HOTARU_APP_ID}.desktop @ONLY)
configure_file(${HOTARU_DESKTOP_SRC}/desktop/hotaru.metainfo.xml.in
  ${HOTARU_DESKTOP_OUT}/${HOTARU_APP_ID}.metainfo.xml @ONLY)
configure_file(${HOTARU_DESKTOP_SRC}/desktop/hotaru-mime.xml.in
  ${HOTARU_DESKTOP_OUT}/${HOTARU_APP_ID}.xml @ONLY)
install(FILES ${HOTARU_DESKTOP_OUT}/${HOTARU_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HOTARU_DESKTOP_OUT}/${HOTARU_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HOTARU_DESKTOP_OUT}/${HOTARU_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The icon, drawn by tools/icon/make_icon.cpp with the demo's painter.
add_executable(make_icon ${PROJECT_SOURCE_DIR}/tools/icon/make_icon.cpp ${PROJECT_SOURCE_DIR}/demo/art/canvas.cpp)
target_compile_options(make_icon PRIVATE ${HOTARU_WARNINGS})
target_include_directories(make_icon PRIVATE ${PROJECT_SOURCE_DIR}/demo/art)
target_link_libraries(make_icon PRIVATE hotaru_platform)
set(HOTARU_ICON_SIZES 16 24 32 48 64 128 256)
set(HOTARU_ICON_SVG ${HOTARU_DESKTOP_OUT}/icons/hicolor/scalable/apps/${HOTARU_APP_ID}.svg)
add_custom_command(OUTPUT ${HOTARU_ICON_SVG}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:make_icon> ${HOTARU_DESKTOP_OUT}/icons ${HOTARU_APP_ID} ${HOTARU_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Drawing the icon"
  VERBATIM)
add_custom_target(hotaru_icon ALL DEPENDS ${HOTARU_ICON_SVG})
install(DIRECTORY ${HOTARU_DESKTOP_OUT}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages, compressed as Debian wants them (gzip -9n, as the changelog).
set(HOTARU_MAN_PAGES)
foreach(page hotaru.6 hotaru-tool.1)
  set(compressed ${HOTARU_DESKTOP_OUT}/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HOTARU_DESKTOP_OUT}/man
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${HOTARU_DESKTOP_SRC}/man/${page} ${compressed}
    DEPENDS ${HOTARU_DESKTOP_SRC}/man/${page}
    VERBATIM)
  list(APPEND HOTARU_MAN_PAGES ${compressed})
  string(REGEX REPLACE ".*\\." "" section ${page})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(hotaru_man_pages ALL DEPENDS ${HOTARU_MAN_PAGES})

install(FILES ${HOTARU_DESKTOP_SRC}/completion/hotaru ${HOTARU_DESKTOP_SRC}/completion/hotaru-tool
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
