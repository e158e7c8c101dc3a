# The browser build (the web preset): emscripten compiles the programs to WebAssembly. Only what
# a page can hold is built there: no terminal, window, modules or libpng, and the host's wiring
# gives way to the page's own (src/mouse/web_main.cpp). The tools that run while the project is
# built (the font table, the sample cursors) are WebAssembly too and run under node, which sees
# the real file system.
if(EMSCRIPTEN)
  set(QV_WEB ON)
  # Rows of src/layers.txt the browser build leaves out, as if their folders were not there.
  set(QV_LAYERS_LEFT_OUT pc/terminal pc/window host cursortool cursortool/main.cpp
                         mouse/main.cpp tester/main.cpp)
  # The programs' expected failures unwind as C++ exceptions (pc/program_exit.h).
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  # The link's optimizer is written for node and needs its acorn (Debian's node-acorn).
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(QV_RUN_BUILD_TOOL ${CMAKE_CROSSCOMPILING_EMULATOR})
else()
  set(QV_WEB OFF)
  set(QV_LAYERS_LEFT_OUT pc/web mouse/web_main.cpp tester/web_main.cpp)
  set(QV_RUN_BUILD_TOOL "")
endif()

# A program the build runs: in the browser build a node program that sees the host's files.
function(qv_build_tool target)
  if(QV_WEB)
    # Compiled as it loads: the old loader would fetch the .wasm, which node 18 and later refuse.
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
                        -sWASM_ASYNC_COMPILATION=0)
  endif()
endfunction()

# A page's program: NAME.js and NAME.wasm in the build's page/ folder, beside its PAGES (from
# src/pc/web/page). It carries the display manager's form library and what EMBED names
# (folder@place); its waits for a key give the page its turns (Asyncify), and drive C: is a
# folder of the browser's storage (IDBFS).
function(qv_web_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME" "PAGES;EMBED;SOURCES")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE qv_warnings)
  set(page ${CMAKE_BINARY_DIR}/page)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${arg_NAME}
                        RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(${target} PRIVATE
    -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString -lidbfs.js -sEXIT_RUNTIME=0
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/pc/web/drive_start.js"
    "SHELL:--embed-file ${QV_BUILD_FORMS_DIR}/QVMOUSE.LBR@/forms/QVMOUSE.LBR")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${PROJECT_SOURCE_DIR}/src/pc/web/drive_start.js)
  foreach(embed IN LISTS arg_EMBED)
    target_link_options(${target} PRIVATE "SHELL:--embed-file ${embed}")
  endforeach()
  foreach(file IN LISTS arg_PAGES)
    configure_file(${PROJECT_SOURCE_DIR}/src/pc/web/page/${file} ${page}/${file} COPYONLY)
  endforeach()
endfunction()
