# Run by cmake --install: writes the menu entry with the full path of the launcher under the
# prefix of this install. A path with a blank or a character the entry's Exec key reserves is
# quoted, with ", `, $ and \ escaped, then every \ doubled as the key's string type asks; a %
# is written %%.
if(IS_ABSOLUTE "${QV_LAUNCHER_DIR}")
  set(launcher "${QV_LAUNCHER_DIR}/qvmouse-desktop")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${QV_LAUNCHER_DIR}/qvmouse-desktop")
endif()
string(REPLACE "%" "%%" QV_LAUNCHER "${launcher}")
if(QV_LAUNCHER MATCHES "[^-A-Za-z0-9_./+%@,:=]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" QV_LAUNCHER "${QV_LAUNCHER}")
  string(REPLACE "\\" "\\\\" QV_LAUNCHER "${QV_LAUNCHER}")
  set(QV_LAUNCHER "\"${QV_LAUNCHER}\"")
endif()
configure_file("${QV_ENTRY_TEMPLATE}" "${QV_ENTRY}" @ONLY)
