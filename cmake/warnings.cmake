# Every target of the project compiles with the same strict warnings. They become errors only
# when asked (the presets and the test command do), so a user's newer or older compiler that
# finds something new still builds the programs.
option(QV_WERROR "Treat compiler warnings as errors" OFF)

add_library(qv_warnings INTERFACE)
target_compile_options(qv_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(QV_WERROR)
  target_compile_options(qv_warnings INTERFACE -Werror)
endif()

# One layer's library. Its headers, and the layers it may use, come from src/layers.txt. The
# layers are position-independent, so that the window module can hold the ones it draws with;
# their functions still bind within the program or the module that holds them. Each function in
# a section of its own lets a program's link leave out the ones it never calls.
function(qv_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PRIVATE qv_warnings)
  target_compile_options(${name} PRIVATE -ffunction-sections -fdata-sections)
  # WebAssembly has no shared objects to be position-independent for (cmake/web.cmake).
  if(NOT QV_WEB)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  endif()
endfunction()

# Tests of one folder: every *_test.cpp becomes part of one GoogleTest binary.
function(qv_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE qv_warnings qv_test_support ${ARG_LIBS} GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
