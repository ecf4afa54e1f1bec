# Fails when PROGRAM would load Qt's print support at its start, which only
# its print module MODULE may need. Run by CTest:
# cmake -DPROGRAM=... -DMODULE=... -P check_program.cmake
foreach(file IN ITEMS PROGRAM MODULE)
  execute_process(COMMAND ldd ${${file}} OUTPUT_VARIABLE libraries_${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "ldd cannot read ${${file}}")
  endif()
endforeach()
if(NOT libraries_MODULE MATCHES "libQt6PrintSupport")
  message(FATAL_ERROR "${MODULE} does not load Qt's print support; is ldd's list read right?\n${libraries_MODULE}")
endif()
string(TOLOWER "${libraries_PROGRAM}" program_libraries)
if(program_libraries MATCHES "print")
  message(FATAL_ERROR "${PROGRAM} loads print support at every start:\n${libraries_PROGRAM}")
endif()
