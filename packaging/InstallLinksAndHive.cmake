# Runs at install time, after the programs are in place.
set(root "$ENV{DESTDIR}")

# Relative links, so the tree works wherever it is unpacked. The programs follow them to
# their real folder to find their files.
file(MAKE_DIRECTORY "${root}${CMAKE_INSTALL_PREFIX}/bin")
foreach(command IN LISTS VQ_LINKED_COMMANDS)
  set(link "${root}${CMAKE_INSTALL_PREFIX}/bin/${command}")
  message(STATUS "Installing: ${link}")
  file(CREATE_LINK "../${VQ_INSTALL_PROGRAM_DIR}/${command}" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()

# The machine hive names the program folder as the Notes program folder, so the launcher
# works with no other set-up. An existing hive is the administrator's and stays as it is.
set(hive "${root}${VQ_INSTALL_HIVE_DIR}/HKEY_LOCAL_MACHINE.ini")
if(EXISTS "${hive}")
  message(STATUS "Keeping: ${hive}")
else()
  set(VQ_PROGRAM_FOLDER "${CMAKE_INSTALL_PREFIX}/${VQ_INSTALL_PROGRAM_DIR}")
  message(STATUS "Installing: ${hive}")
  configure_file("${VQ_HIVE_TEMPLATE}" "${hive}" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${hive}")
endif()
