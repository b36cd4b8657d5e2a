# How every Windows executable of the build is compiled and linked for release: hardened code
# and headers, and the same bytes from every build of one commit, whatever its folder.

# Stack canaries in functions with arrays or addresses of locals, checked string and memory
# calls where the size is known (MinGW's headers and libssp, linked statically: the flag at
# the link brings in libssp).
add_compile_options(-fstack-protector-strong -D_FORTIFY_SOURCE=2)
add_link_options(-fstack-protector-strong)
# ASLR and DEP; no SEH handler in the image (C++ exceptions unwind with DWARF tables, and
# no code registers a frame handler: tests/imports/check_imports.sh checks both);
# Terminal Server aware; Windows 7 as the stated minimum in the header.
add_link_options(-Wl,--dynamicbase,--nxcompat,--no-seh,--tsaware
  -Wl,--major-os-version=6,--minor-os-version=1,--major-subsystem-version=6,--minor-subsystem-version=1)

# The time stamped into the programs (the linker's and strip's PE time stamp, the copyright
# year): SOURCE_DATE_EPOCH when given, otherwise the time of the last commit. The build is
# configured again when the commit changes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(QUIB_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE QUIB_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "No git history to date the build from: set SOURCE_DATE_EPOCH (seconds since 1970)")
  endif()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} rev-parse --path-format=absolute --git-path logs/HEAD
    OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(head_log AND EXISTS ${head_log})
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
  endif()
endif()
if(NOT QUIB_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is no number of seconds: '${QUIB_SOURCE_DATE_EPOCH}'")
endif()
# Kept in the cache for a second build that must give the same bytes (tests/release/).
set(QUIB_SOURCE_DATE_EPOCH ${QUIB_SOURCE_DATE_EPOCH} CACHE INTERNAL "The time stamped into the programs")
set(ENV{SOURCE_DATE_EPOCH} ${QUIB_SOURCE_DATE_EPOCH})
string(TIMESTAMP QUIB_BUILD_YEAR "%Y" UTC)
# The linker and strip read the time from the environment.
set(QUIB_WITH_EPOCH ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${QUIB_SOURCE_DATE_EPOCH})
set(CMAKE_C_LINKER_LAUNCHER ${QUIB_WITH_EPOCH})
set(CMAKE_CXX_LINKER_LAUNCHER ${QUIB_WITH_EPOCH})

# No build folder in any output: the debug information names the sources relative to the
# tree (in gdb: "directory TREE") and the build folder as "build". The later map wins for
# a build folder inside the tree.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
