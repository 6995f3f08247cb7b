# What makes YIRL a desktop program: the icon drawn from resources/yirl.svg,
# the install layout (executable, desktop entry, icon theme, AppStream
# metainfo, manual page, licence) and the Debian package.

set(YIRL_APP_ID org.yirl.YIRL)
include(GNUInstallDirs)

# The icon sizes are rendered from the SVG at build time: PNGs for the icon
# theme, bare pixels for the window icon compiled into the program, which
# so reads no image file (and loads no image plugin) when it starts.
# The renderer runs at build time, so a cross build builds it for the build
# machine, with that machine's Qt Svg (the target's Qt may have none): from
# this source tree in a folder of its own, or YIRL_HOST_RENDER_ICON names one
# built already (a Linux build's).
if(CMAKE_CROSSCOMPILING)
  set(YIRL_HOST_RENDER_ICON "" CACHE FILEPATH "yirl_render_icon built for the build machine (empty: built here)")
  if(YIRL_HOST_RENDER_ICON)
    set(render_icon ${YIRL_HOST_RENDER_ICON})
    set(render_icon_target ${YIRL_HOST_RENDER_ICON})
  else()
    include(ExternalProject)
    set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
    ExternalProject_Add(yirl_host_render_icon
      SOURCE_DIR ${CMAKE_SOURCE_DIR} BINARY_DIR ${host_tools}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DYIRL_BUILD_TESTS=OFF -DYIRL_BUILD_BENCHMARKS=OFF
      BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools} --target yirl_render_icon
      BUILD_BYPRODUCTS ${host_tools}/yirl_render_icon
      INSTALL_COMMAND "")
    set(render_icon ${host_tools}/yirl_render_icon)
    set(render_icon_target yirl_host_render_icon)
  endif()
else()
  find_package(Qt6 REQUIRED COMPONENTS Svg)
  add_executable(yirl_render_icon tools/RenderIcon.cpp)
  target_link_libraries(yirl_render_icon PRIVATE yirl_core Qt6::Gui Qt6::Svg)
  set(render_icon yirl_render_icon)
  set(render_icon_target yirl_render_icon)
endif()

set(YIRL_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/yirl.svg)
set(YIRL_ICON_THEME ${CMAKE_BINARY_DIR}/icons/hicolor)
set(YIRL_WINDOW_ICON_SIZES 16 32 48 64 128)
set(icon_pngs)
set(icon_arguments)
set(icon_folders)
foreach(size 16 22 24 32 48 64 128 256)
  set(folder ${YIRL_ICON_THEME}/${size}x${size}/apps)
  set(png ${folder}/${YIRL_APP_ID}.png)
  list(APPEND icon_pngs ${png})
  list(APPEND icon_arguments ${png} ${size})
  list(APPEND icon_folders ${folder})
  if(size IN_LIST YIRL_WINDOW_ICON_SIZES)
    set(pixels ${CMAKE_BINARY_DIR}/artwork/yirl-${size}.rgba)
    set_source_files_properties(${pixels} PROPERTIES QT_RESOURCE_ALIAS yirl-${size}.rgba)
    list(APPEND window_icon_pixels ${pixels})
    list(APPEND icon_arguments ${pixels} ${size})
  endif()
endforeach()
# On Windows the program file carries the icon (Explorer, the Start menu, the
# list of installed apps show it): an icon file compiled in as a resource.
set(program_icon)
if(WIN32)
  set(program_icon ${CMAKE_BINARY_DIR}/artwork/yirl.ico)
  list(APPEND icon_arguments ${program_icon} 16,24,32,48,64,256)
  enable_language(RC)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/artwork/yirl.rc CONTENT "yirl ICON \"${program_icon}\"\n")
  target_sources(yirl PRIVATE ${CMAKE_BINARY_DIR}/artwork/yirl.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/artwork/yirl.rc PROPERTIES OBJECT_DEPENDS ${program_icon})
  add_dependencies(yirl yirl_icons)
endif()
add_custom_command(OUTPUT ${icon_pngs} ${window_icon_pixels} ${program_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folders} ${CMAKE_BINARY_DIR}/artwork
  COMMAND ${render_icon} ${YIRL_ICON_SVG} ${icon_arguments}
  DEPENDS ${render_icon_target} ${YIRL_ICON_SVG}
  COMMENT "Rendering the icon sizes from yirl.svg")
add_custom_target(yirl_icons ALL DEPENDS ${icon_pngs})

# The window icon, compiled into the program uncompressed: the pixels are
# used where they lie, with nothing to unpack at start-up.
qt_add_resources(yirl_ui yirl_artwork PREFIX /artwork FILES ${window_icon_pixels} OPTIONS -no-compress)
list(JOIN YIRL_WINDOW_ICON_SIZES "," window_icon_sizes)
target_compile_definitions(yirl_ui PRIVATE YIRL_WINDOW_ICON_SIZES=${window_icon_sizes})
target_compile_definitions(yirl_ui PUBLIC YIRL_APP_ID="${YIRL_APP_ID}" YIRL_VERSION="${PROJECT_VERSION}")

if(NOT UNIX OR APPLE)
  # The network library beside the program, where it is looked for first.
  install(TARGETS yirl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS yirl_network LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR})
  return()
endif()

# Debian's policy puts games in /usr/games; the desktop entry finds it on the PATH.
# The network library is the program's own, in /usr/lib/<multiarch>/yirl:
# the program looks for it there from its own folder. No other program
# links it, so it is no business of ldconfig's: CPack would add ldconfig
# calls to the package's scripts for a library in /usr/lib or a folder
# right below it.
install(TARGETS yirl RUNTIME DESTINATION games)
install(TARGETS yirl_network LIBRARY DESTINATION ${YIRL_NETWORK_LIBRARY_DIR})
# Stripped as Debian strips them, also of the compilers' .comment lines,
# which the system's start files bring in whatever the flags.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file games/yirl ${YIRL_NETWORK_LIBRARY_DIR}/$<TARGET_FILE_NAME:yirl_network>)
      execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The manual page, in the games section, compressed as Debian ships them.
set(YIRL_MANUAL_PAGE ${CMAKE_BINARY_DIR}/man/yirl.6)
configure_file(resources/yirl.6.in ${YIRL_MANUAL_PAGE} @ONLY)
add_custom_command(OUTPUT ${YIRL_MANUAL_PAGE}.gz
  COMMAND gzip -9 -n -c ${YIRL_MANUAL_PAGE} > ${YIRL_MANUAL_PAGE}.gz
  DEPENDS ${YIRL_MANUAL_PAGE}
  COMMENT "Compressing the manual page")
add_custom_target(yirl_manual_page ALL DEPENDS ${YIRL_MANUAL_PAGE}.gz)
install(FILES ${YIRL_MANUAL_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES resources/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The freedesktop layout and the Debian package.
install(FILES resources/${YIRL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${YIRL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${YIRL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${YIRL_APP_ID}.svg)
install(DIRECTORY ${YIRL_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package: `cpack` in the build folder, or scripts/package.sh,
# which checks it with lintian. The project has no mailing list or web site:
# the maintainer is the project itself, at an address in the reserved
# .invalid domain, which says that no mail reaches it.
set(YIRL_PACKAGE_MAINTAINER "The YIRL developers <no-mailbox@yirl.invalid>")
set(YIRL_PACKAGE_REVISION 1)

# The Debian changelog, from the metainfo's release notes.
include(cmake/DebianChangelog.cmake)
set(YIRL_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.Debian)
yirl_debian_changelog(${CMAKE_SOURCE_DIR}/resources/${YIRL_APP_ID}.metainfo.xml
  ${YIRL_PACKAGE_REVISION} "${YIRL_PACKAGE_MAINTAINER}" ${YIRL_CHANGELOG})
add_custom_command(OUTPUT ${YIRL_CHANGELOG}.gz
  COMMAND gzip -9 -n -c ${YIRL_CHANGELOG} > ${YIRL_CHANGELOG}.gz
  DEPENDS ${YIRL_CHANGELOG}
  COMMENT "Compressing the Debian changelog")
add_custom_target(yirl_changelog ALL DEPENDS ${YIRL_CHANGELOG}.gz)
install(FILES ${YIRL_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yirl)
set(CPACK_PACKAGE_VENDOR "The YIRL developers")
set(CPACK_PACKAGE_CONTACT "${YIRL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher and configurator for the YIR bots of Quake II")
# Lines as the control file shows them (under 80 columns); an empty line
# starts a paragraph.
set(CPACK_PACKAGE_DESCRIPTION [=[
YIRL sets up a game of Quake II with the YIR bot mod and starts it: as a
local game, as a dedicated server, or as a client that connects to a server.

With it a player picks the map, the game's rule flags and the server
settings, and edits the bots' names, skills, models and skins and the mod's
text files. A short wizard asks for the player name and the Quake II folder
on the first start.

YIRL needs Quake II's game data with the YIR mod, and a Linux Quake II
engine such as Yamagi Quake II.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${YIRL_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin: without it a Wayland session shows YIRL through
# XWayland, or, where there is none, not at all.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# An engine to start: Debian's Quake II engines provide quake2-engine.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "yamagi-quake2 | quake2-engine")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
