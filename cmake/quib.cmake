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
endfunction()
