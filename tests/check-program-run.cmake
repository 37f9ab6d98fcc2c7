# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program and checks both its exit status and what it wrote, which
# CTest's own properties cannot do at once:
#   cmake -DPROGRAM=path [-DARGUMENTS=a|b] [-DLAUNCHER=a|b] -DEXPECTED_STATUS=n
#         -DEXPECTED_OUTPUT=regex -DEXPECTED_ERROR=regex -P check-program-run.cmake
# LAUNCHER is the cross build's emulator, its parts separated by "|", as are
# the program's ARGUMENTS.
string(REPLACE "|" ";" launcher "${LAUNCHER}")
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${launcher} ${PROGRAM} ${arguments}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error)
set(failures "")
if(NOT status STREQUAL EXPECTED_STATUS)
    string(APPEND failures "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(NOT output MATCHES "${EXPECTED_OUTPUT}")
    string(APPEND failures "standard output does not match ${EXPECTED_OUTPUT}\n")
endif()
if(NOT error MATCHES "${EXPECTED_ERROR}")
    string(APPEND failures "standard error does not match ${EXPECTED_ERROR}\n")
endif()
if(failures)
    message(FATAL_ERROR "${failures}standard output:\n${output}\nstandard error:\n${error}")
endif()
