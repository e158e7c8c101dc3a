# Installs the build into a fresh folder, stripped, as a packager would, and checks that exactly
# the expected files arrive: the programs, the form library, the sample cursors (68 bytes each),
# the manual pages and the display manager's description.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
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
  share/doc/qvmouse/display-manager.md
  share/man/man1/qvcursor.1
  share/man/man1/qvmouse.1
  share/man/man1/qvtest.1
  share/qvmouse/QVMOUSE.LBR
  share/qvmouse/cursors/ARROW.M
  share/qvmouse/cursors/CROSS.M
  share/qvmouse/cursors/HAND.M
  share/qvmouse/cursors/HOURGLAS.M
  share/qvmouse/cursors/IBEAM.M)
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
