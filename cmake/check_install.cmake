# Installs the build into a fresh folder, stripped, as a packager would, and checks that exactly
# the expected files arrive: the programs and the modules they load when needed (MODULE_DIR, under
# the library folder), the form library, the sample cursors (68 bytes each), the manual pages, the
# display manager's description, and the menu entry with its launcher and its 48 x 48 icon; that
# the installed programs find their modules; then that the entry starts the launcher of this
# install, and how the entry writes the launcher's path under other prefixes.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DMODULE_DIR=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
  bin/qvcursor
  bin/qvmouse
  bin/qvtest
  ${MODULE_DIR}/png.so
  ${MODULE_DIR}/window.so
  ${MODULE_DIR}/window_sdl.so
  libexec/qvmouse/qvmouse-desktop
  share/applications/qvmouse.desktop
  share/doc/qvmouse/display-manager.md
  share/icons/hicolor/48x48/apps/qvmouse.png
  share/man/man1/qvcursor.1
  share/man/man1/qvmouse.1
  share/man/man1/qvtest.1
  share/qvmouse/QVMOUSE.LBR
  share/qvmouse/cursors/ARROW.M
  share/qvmouse/cursors/CROSS.M
  share/qvmouse/cursors/HAND.M
  share/qvmouse/cursors/HOURGLAS.M
  share/qvmouse/cursors/IBEAM.M)
list(SORT expected)
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

file(GLOB cursors ${PREFIX}/share/qvmouse/cursors/*)
foreach(cursor IN LISTS cursors)
  file(SIZE ${cursor} size)
  if(NOT size EQUAL 68)
    message(FATAL_ERROR "${cursor} holds ${size} bytes, not a 68-byte cursor record")
  endif()
endforeach()

# The installed qvmouse, in a window (on SDL's offscreen driver) and with a PNG dump, finds both
# modules from its own folder; nothing else tells it where they are.
set(run_dir ${PREFIX}/run-check)
file(MAKE_DIRECTORY ${run_dir})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
          ${PREFIX}/bin/qvmouse --window --keys "WAIT \"Esc leave\" ESC \"Y\""
          --dump-screen ${run_dir}/screen.png
  WORKING_DIRECTORY ${run_dir} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT EXISTS ${run_dir}/screen.png)
  message(FATAL_ERROR "the installed qvmouse did not run in a window with a PNG dump "
                      "(status ${status}): ${errors}")
endif()
file(REMOVE_RECURSE ${run_dir})

# The menu icon: a PNG whose header gives 48 x 48 pixels (width and height at bytes 16 to 23).
set(icon ${PREFIX}/share/icons/hicolor/48x48/apps/qvmouse.png)
file(READ ${icon} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000003000000030")
  message(FATAL_ERROR "${icon} is not a 48 x 48 PNG (header ${header})")
endif()

# The menu entry starts the installed launcher by its full path under the install's prefix.
file(STRINGS ${PREFIX}/share/applications/qvmouse.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${PREFIX}/libexec/qvmouse/qvmouse-desktop")
  message(FATAL_ERROR "the menu entry's ${exec} is not the launcher under ${PREFIX}")
endif()

# The entry's Exec key for other prefixes and launcher folders: a path with a blank or a
# character the key reserves is quoted and escaped, a % doubled.
set(cases
  "/usr|libexec/qvmouse|/usr/libexec/qvmouse/qvmouse-desktop"
  "/usr|/opt/qv/libexec|/opt/qv/libexec/qvmouse-desktop"
  "/home/jo smith/.local|libexec/qvmouse|\"/home/jo smith/.local/libexec/qvmouse/qvmouse-desktop\""
  "/home/~jo|libexec|\"/home/~jo/libexec/qvmouse-desktop\""
  "/srv/100%|libexec|/srv/100%%/libexec/qvmouse-desktop"
  "/srv/a\"b$c`d\\e f|libexec|\"/srv/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e f/libexec/qvmouse-desktop\"")
set(desktop_dir ${CMAKE_CURRENT_LIST_DIR}/../desktop)
set(entry ${PREFIX}/entry-case.desktop)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 prefix)
  list(GET fields 1 launcher_dir)
  list(GET fields 2 expected_exec)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DQV_ENTRY_TEMPLATE=${desktop_dir}/qvmouse.desktop.in
            -DQV_ENTRY=${entry} -DQV_LAUNCHER_DIR=${launcher_dir} -DCMAKE_INSTALL_PREFIX=${prefix}
            -P ${desktop_dir}/write_entry.cmake
    RESULT_VARIABLE status)
  file(STRINGS ${entry} exec REGEX "^Exec=")
  if(NOT status EQUAL 0 OR NOT exec STREQUAL "Exec=${expected_exec}")
    message(FATAL_ERROR "prefix ${prefix}, launcher in ${launcher_dir}: ${exec}, "
                        "not Exec=${expected_exec}")
  endif()
endforeach()
file(REMOVE ${entry})
