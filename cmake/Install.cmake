# Where an installed copy lives. The programs and every file they look for beside
# themselves share one program folder; bin/ holds links to the commands.
set(VQ_INSTALL_PROGRAM_DIR lib/velmora-quendra)
# The machine hive the launcher reads (the system configuration folder of the XDG rules).
set(VQ_INSTALL_HIVE_DIR /etc/xdg/VelmoraQuendra)

# vq_install_beside_programs([FILES file...] [DIRECTORIES dir...]): installs files and
# folders the build places beside the programs (in ${VQ_BIN_DIR}) into the program folder.
# Call it where the rule that makes them is; missing ones are skipped at install time.
function(vq_install_beside_programs)
  cmake_parse_arguments(ARG "" "" "FILES;DIRECTORIES" ${ARGN})
  if(ARG_FILES)
    install(FILES ${ARG_FILES} DESTINATION ${VQ_INSTALL_PROGRAM_DIR} OPTIONAL)
  endif()
  foreach(dir IN LISTS ARG_DIRECTORIES)
    install(DIRECTORY ${dir} DESTINATION ${VQ_INSTALL_PROGRAM_DIR} OPTIONAL)
  endforeach()
endfunction()
