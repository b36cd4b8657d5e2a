# quib_unit_test(name sources... LIBS libs...): a GoogleTest executable registered with CTest.
# In the Windows build CTest runs it under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
function(quib_unit_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} gtest gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# quib_program(name sources...): a Windows GUI program, staged into the program folder.
function(quib_program name)
  add_executable(${name} WIN32 ${ARGN})
  # wWinMain entry point.
  target_link_options(${name} PRIVATE -municode)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${QUIB_STAGE_DIR})
  # The program folder gets the program as it ships, without symbols; they go to
  # symbols/<program>.debug, which the program names for the debugger (gdb finds it with
  # "set debug-file-directory" pointed there, or beside the program).
  set(symbols ${CMAKE_BINARY_DIR}/symbols/$<TARGET_FILE_NAME:${name}>.debug)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/symbols
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> ${symbols}
    COMMAND ${CMAKE_STRIP} --strip-all $<TARGET_FILE:${name}>
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=${symbols} $<TARGET_FILE:${name}>
    VERBATIM)
endfunction()
