# Every target of the project compiles with the same strict warnings. They become errors only
# when asked (the presets and the test command do), so a user's newer or older compiler that
# finds something new still builds the programs.
option(QV_WERROR "Treat compiler warnings as errors" OFF)

add_library(qv_warnings INTERFACE)
target_compile_options(qv_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(QV_WERROR)
  target_compile_options(qv_warnings INTERFACE -Werror)
endif()

# One layer's library. Its headers, and the layers it may use, come from src/layers.txt.
function(qv_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PRIVATE qv_warnings)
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
