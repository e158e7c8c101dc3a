# The parts a program loads only when a run needs them (pc/module_header.h): each a shared object
# with its own C++ run-time that shows nothing but its entry (module.map). The programs find
# them from their own folder by the path from the installed programs to the installed modules.
set(QV_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/qvmouse")
file(RELATIVE_PATH QV_MODULES_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_LIBDIR}/qvmouse")

# qv_module(NAME SOURCES file... LIBS target...): the module NAME.so, target qv_NAME_module.
function(qv_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target qv_${name}_module)
  set(map ${PROJECT_SOURCE_DIR}/cmake/module.map)
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE qv_warnings ${ARG_LIBS})
  target_compile_definitions(${target} PRIVATE QV_VERSION="${PROJECT_VERSION}")
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${name} LINK_DEPENDS ${map})
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--as-needed
                      -Wl,--gc-sections -Wl,--version-script=${map})
  # Everything it uses is in it or in the libraries it names (a sanitizer build leaves its
  # run-time to the program).
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${QV_MODULE_INSTALL_DIR})
  set_property(GLOBAL APPEND PROPERTY qv_modules ${target})
endfunction()

# A program of the build tree finds the modules as an installed one does: copies of them are
# kept at that path from its folder. For programs and for tests that load modules.
function(qv_modules_beside target)
  get_target_property(folder ${target} BINARY_DIR)
  cmake_path(ABSOLUTE_PATH QV_MODULES_FROM_BIN BASE_DIRECTORY "${folder}" NORMALIZE
             OUTPUT_VARIABLE modules_folder)
  get_property(modules GLOBAL PROPERTY qv_modules)
  foreach(module IN LISTS modules)
    get_target_property(name ${module} OUTPUT_NAME)
    set(copy "${modules_folder}/${name}.so")
    string(MD5 copy_id "${copy}")
    set(copy_target qv_module_copy_${copy_id})
    if(NOT TARGET ${copy_target})
      add_custom_command(OUTPUT "${copy}"
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${module}> "${copy}"
        DEPENDS ${module}
        COMMENT "The module ${name}.so beside ${target}"
        VERBATIM)
      add_custom_target(${copy_target} DEPENDS "${copy}")
    endif()
    add_dependencies(${target} ${copy_target})
  endforeach()
endfunction()
