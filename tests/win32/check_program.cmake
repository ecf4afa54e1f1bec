# Fails unless PROGRAM imports only DLLs of Windows itself and runs in the GUI
# subsystem. Run by CTest: cmake -DOBJDUMP=... -DPROGRAM=... -P check_program.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()

if(NOT headers MATCHES "Subsystem[ \t]+00000002")
  message(FATAL_ERROR "${PROGRAM} is not a GUI program: it would open a console window")
endif()

# Part of every Windows since 7; MinGW's runtime (libstdc++, libgcc,
# libwinpthread) and any toolkit must be linked in instead.
set(system advapi32 comctl32 comdlg32 gdi32 kernel32 msimg32 msvcrt netapi32 ole32 oleaut32 shell32 shlwapi
  user32 uxtheme version windowscodecs winspool)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "no imports found in ${PROGRAM}")
endif()
foreach(import IN LISTS imports)
  # The printer spooler's library is named .drv.
  string(REGEX REPLACE "^DLL Name: (.+)\\.([dD][lL][lL]|[dD][rR][vV])$" "\\1" dll "${import}")
  string(TOLOWER "${dll}" dll)
  list(FIND system "${dll}" known)
  if(known EQUAL -1 AND NOT dll MATCHES "^api-ms-win-")
    message(FATAL_ERROR "${PROGRAM} needs ${dll}.dll, which Windows does not have")
  endif()
  message(STATUS "imports ${dll}.dll")
endforeach()
