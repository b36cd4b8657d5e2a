# quib_unit_test(name sources... LIBS libs...): a GoogleTest executable registered with CTest.
# In the Windows build CTest runs it under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
function(quib_unit_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# quib_program(name DESCRIPTION text [ADMINISTRATOR] sources...): a Windows GUI program, staged
# into the program folder, with the resources every program carries (cmake/program.rc.in):
# the icon, the manifest (administrator rights with ADMINISTRATOR, the user's own otherwise)
# and the version information, whose FileDescription is the text.
function(quib_program name)
  cmake_parse_arguments(ARG "ADMINISTRATOR" "DESCRIPTION" "" ${ARGN})
  if(NOT ARG_DESCRIPTION)
    message(FATAL_ERROR "quib_program(${name}): no DESCRIPTION")
  endif()
  set(description ${ARG_DESCRIPTION})
  if(ARG_ADMINISTRATOR)
    set(level requireAdministrator)
  else()
    set(level asInvoker)
  endif()
  string(REPLACE "." "," version_commas ${PROJECT_VERSION})
  set(icon ${CMAKE_BINARY_DIR}/data/quib.ico)
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/program.manifest.in ${manifest} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/program.rc.in ${resources} @ONLY)
  set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")

  # ui/stack_guard.cpp seeds the stack protector's canary before anything else runs.
  add_executable(${name} WIN32 ${ARG_UNPARSED_ARGUMENTS} ${resources} ${CMAKE_SOURCE_DIR}/ui/stack_guard.cpp)
  # The icon is drawn by the data folder's build (data/icon.sh).
  add_dependencies(${name} quib_data)
  # The checks of the shipped programs (tests/) take every program made here.
  set_property(GLOBAL APPEND PROPERTY QUIB_PROGRAMS ${name})
  # wWinMain entry point.
  target_link_options(${name} PRIVATE -municode)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${QUIB_STAGE_DIR})
  # The program folder gets the program as it ships, without symbols; they go to
  # symbols/<program>.debug, which the program names for the debugger (gdb finds it with
  # "set debug-file-directory" pointed there, or beside the program).
  set(symbols ${CMAKE_BINARY_DIR}/symbols/$<TARGET_FILE_NAME:${name}>.debug)
  # Each step stamps the file anew: with the build's time, as the linker did.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/symbols
    COMMAND ${QUIB_WITH_EPOCH} ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> ${symbols}
    COMMAND ${QUIB_WITH_EPOCH} ${CMAKE_STRIP} --strip-all $<TARGET_FILE:${name}>
    COMMAND ${QUIB_WITH_EPOCH} ${CMAKE_OBJCOPY} --add-gnu-debuglink=${symbols} $<TARGET_FILE:${name}>
    VERBATIM)
endfunction()
