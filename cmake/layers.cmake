# The layers of src/ as the build sees them, from one table, src/layers.txt (scripts/check_layers.sh
# reads it too). Each layer's headers are linked into a folder of its own in the build tree,
# under their usual names (layers/qv_pc/pc/video.h, ...). That folder is on the include path of
# the layer's library, of the layers the table lets use it and of tests, benchmarks and fuzz
# targets (qv_all_layers), and on no other: no target has src/ itself on its path, so the compiler
# refuses every include the table does not allow.

set(QV_LAYER_TABLE ${PROJECT_SOURCE_DIR}/src/layers.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QV_LAYER_TABLE})

# Reads the table into global properties: QV_LAYERS (the rows whose folder or file is there, in
# order), and for each row QV_LAYER_<row>_TARGET, _PUBLIC and _PRIVATE (the layers it hands on
# and those it keeps). A layer named in a list but absent from src/, or left out of this build
# (QV_LAYERS_LEFT_OUT, cmake/web.cmake), is left out of the lists.
function(qv_read_layers)
  file(STRINGS ${QV_LAYER_TABLE} lines REGEX "^[^# \t]")
  set(present "")
  set(rows "")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "[^ \t]+" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 4)
      message(FATAL_ERROR "src/layers.txt: four columns expected, not: ${line}")
    endif()
    list(GET fields 0 row)
    list(GET fields 1 target)
    list(APPEND rows ${row})
    set_property(GLOBAL PROPERTY QV_LAYER_${row}_TARGET ${target})
    list(GET fields 2 raw_${row}_PUBLIC)
    list(GET fields 3 raw_${row}_PRIVATE)
    foreach(kind IN ITEMS PUBLIC PRIVATE)
      string(REGEX REPLACE "^-$" "" raw_${row}_${kind} "${raw_${row}_${kind}}")
      string(REPLACE "," ";" raw_${row}_${kind} "${raw_${row}_${kind}}")
    endforeach()
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${row} AND NOT row IN_LIST QV_LAYERS_LEFT_OUT)
      list(APPEND present ${row})
    endif()
  endforeach()

  foreach(row IN LISTS present)
    foreach(kind IN ITEMS PUBLIC PRIVATE)
      set(kept "")
      foreach(used IN LISTS raw_${row}_${kind})
        if(NOT used IN_LIST rows OR used MATCHES "\\.cpp$")
          message(FATAL_ERROR "src/layers.txt: ${row} uses ${used}, which is no layer folder")
        endif()
        if(used IN_LIST present)
          list(APPEND kept ${used})
        endif()
      endforeach()
      set_property(GLOBAL PROPERTY QV_LAYER_${row}_${kind} ${kept})
    endforeach()
  endforeach()
  set_property(GLOBAL PROPERTY QV_LAYERS ${present})
  # For the layer tests: the rows this build leaves out although they are there.
  string(REPLACE ";" "\n" left_out "${QV_LAYERS_LEFT_OUT}")
  file(WRITE ${PROJECT_BINARY_DIR}/layers_left_out.txt "${left_out}\n")
endfunction()

# Adds the folder of every layer that is there, bottom first.
function(qv_add_layers)
  get_property(rows GLOBAL PROPERTY QV_LAYERS)
  foreach(row IN LISTS rows)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${row})
      add_subdirectory(${PROJECT_SOURCE_DIR}/src/${row})
    endif()
  endforeach()
endfunction()

# Links the headers of one layer folder (not its sub-folders) into INCLUDES/<folder>/. A header
# added later is linked at the next build, which the glob's check runs again.
function(qv_link_layer_headers folder includes)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  file(REMOVE_RECURSE ${includes})
  file(MAKE_DIRECTORY ${includes}/${folder})
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${includes}/${folder}/${name} SYMBOLIC)
  endforeach()
endfunction()

# Gives every layer's target its own headers and those of the layers the table lets it use.
function(qv_wire_layers)
  add_library(qv_all_layers INTERFACE)
  get_property(rows GLOBAL PROPERTY QV_LAYERS)
  foreach(row IN LISTS rows)
    get_property(target GLOBAL PROPERTY QV_LAYER_${row}_TARGET)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "src/layers.txt names ${target} for ${row}, which the build does not make")
    endif()
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${row})
      set(includes ${PROJECT_BINARY_DIR}/layers/${target})
      qv_link_layer_headers(${row} ${includes})
      target_include_directories(${target} PUBLIC ${includes})
      target_include_directories(qv_all_layers INTERFACE ${includes})
    endif()
    foreach(kind IN ITEMS PUBLIC PRIVATE)
      get_property(uses GLOBAL PROPERTY QV_LAYER_${row}_${kind})
      foreach(used IN LISTS uses)
        get_property(used_target GLOBAL PROPERTY QV_LAYER_${used}_TARGET)
        target_link_libraries(${target} ${kind} ${used_target})
      endforeach()
    endforeach()
  endforeach()
endfunction()
