# lay_out_medium.cmake on a stage folder of its own: a complete stage is laid out
# under the source names, byte for byte; a stage that lacks a file of the table
# fails, names the file and leaves no medium behind.
# cmake -DSCRIPT=<lay_out_medium.cmake> -DWORK=<scratch folder> -P lay_out_medium_test.cmake
set(stage ${WORK}/stage)
set(medium ${WORK}/medium)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${stage}/installer.exe "installer")
file(WRITE ${stage}/QuibCalculator.exe "calculator")
file(WRITE ${stage}/images/3.bmp "flag 3")
set(rows "QuibCalculator.ex_|QuibCalculator.exe,3.bm_|images/3.bmp")

function(lay_out result_var error_var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DMEDIUM=${medium} -DINSTALLER=${stage}/installer.exe
      -DROWS=${rows} -P ${SCRIPT}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${error_var} "${output}${error}" PARENT_SCOPE)
endfunction()

function(expect_copy staged laid_out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${stage}/${staged} ${medium}/${laid_out}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${laid_out} is no copy of the staged ${staged}")
  endif()
endfunction()

lay_out(result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a complete stage failed to lay out: ${text}")
endif()
expect_copy(installer.exe installer.exe)
expect_copy(QuibCalculator.exe QuibCalculator.ex_)
expect_copy(images/3.bmp 3.bm_)

file(REMOVE ${stage}/images/3.bmp)
lay_out(result text)
if(result EQUAL 0)
  message(FATAL_ERROR "a stage without images/3.bmp was laid out: ${text}")
endif()
if(NOT text MATCHES "images/3.bmp")
  message(FATAL_ERROR "the failure does not name the missing file: ${text}")
endif()
if(EXISTS ${medium})
  message(FATAL_ERROR "a failed layout left a medium behind")
endif()
