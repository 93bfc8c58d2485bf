# Runs the command in RUN (its arguments separated by "|") and passes when it exits with a code other than 0
# and its standard error matches the regular expression EXPECT.
#   cmake "-DRUN=program|--option|value" "-DEXPECT=regex" -P expect-failure.cmake
string(REPLACE "|" ";" command "${RUN}")
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "exited with 0; expected a failure.\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "exited with ${code}; standard error does not match \"${EXPECT}\":\n${err}\nstdout:\n${out}")
endif()
message(STATUS "exited with ${code}: ${err}")
