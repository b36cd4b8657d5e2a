# Lays out the distribution medium: installer.exe and each file of the table
# under its source name, a byte-for-byte copy of the staged file. A file of the
# table that is not staged fails the layout, which then leaves no medium at all.
# With SIGN_CERT and SIGN_KEY (tools/sign.sh sets them), the programs on the medium
# (installer.exe and every table file staged as .exe) are signed there with
# Authenticode (SHA-256, osslsigncode), time-stamped by SIGN_TIMESTAMP_URL when it is
# given; a failed signature fails the layout too.
# cmake -DSTAGE=... -DMEDIUM=... -DINSTALLER=... -DROWS=source|target,...
#   [-DSIGN_CERT=... -DSIGN_KEY=... -DSIGN_DESCRIPTION=... -DSIGN_TIMESTAMP_URL=... -DOSSLSIGNCODE=...] -P lay_out_medium.cmake
file(REMOVE_RECURSE ${MEDIUM})
string(REPLACE "," ";" rows "${ROWS}")
set(missing)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" names "${row}")
  list(GET names 1 target)
  if(NOT EXISTS ${STAGE}/${target})
    list(APPEND missing ${target})
  endif()
endforeach()
if(missing)
  list(JOIN missing ", " missing)
  message(FATAL_ERROR "The medium needs files that are not staged in ${STAGE}: ${missing}")
endif()
# lay_out(FROM TO): copies the staged file onto the medium, signed when signing.
function(lay_out from to)
  if(NOT SIGN_CERT OR NOT from MATCHES "\\.exe$")
    file(COPY_FILE ${from} ${MEDIUM}/${to})
    return()
  endif()
  set(timestamp)
  if(SIGN_TIMESTAMP_URL)
    set(timestamp -ts ${SIGN_TIMESTAMP_URL})
  endif()
  execute_process(
    COMMAND ${OSSLSIGNCODE} sign -certs ${SIGN_CERT} -key ${SIGN_KEY} -h sha256 -n ${SIGN_DESCRIPTION} ${timestamp}
      -in ${from} -out ${MEDIUM}/${to}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    file(REMOVE_RECURSE ${MEDIUM})
    message(FATAL_ERROR "Signing ${to} failed: ${output}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${MEDIUM})
lay_out(${INSTALLER} installer.exe)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" names "${row}")
  list(GET names 0 source)
  list(GET names 1 target)
  lay_out(${STAGE}/${target} ${source})
endforeach()
