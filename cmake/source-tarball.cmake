# SPDX-License-Identifier: GPL-3.0-or-later
# Writes grodomat-<version>-source.tar.gz, the program's complete source as it
# was built, beside a package: the GPL asks that the program be passed on with
# it. Made by git archive from the commit checked out, or, when tracked files
# have changed since, from a commit of those changes that git stash create makes
# without touching the work tree or the stash. Files git does not track are not
# part of the program and stay out.
#
#   cmake -DSOURCE_DIR=dir -DVERSION=x.y.z -DOUTPUT_DIR=dir -P source-tarball.cmake
#
# CPack runs it after each package (CPACK_POST_BUILD_SCRIPTS), with these three
# handed over as CPACK_GRODOMAT_* variables.
if(CPACK_GRODOMAT_SOURCE_DIR)
    set(SOURCE_DIR "${CPACK_GRODOMAT_SOURCE_DIR}")
    set(VERSION "${CPACK_PACKAGE_VERSION}")
    set(OUTPUT_DIR "${CPACK_PACKAGE_DIRECTORY}")
endif()
foreach(variable SOURCE_DIR VERSION OUTPUT_DIR)
    if(NOT ${variable})
        message(FATAL_ERROR "source-tarball.cmake: ${variable} is not set")
    endif()
endforeach()

find_program(GIT git)
if(NOT GIT)
    message(FATAL_ERROR "git is needed to write the source archive")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} stash create
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: no source archive can be made")
endif()
if(NOT commit)
    set(commit HEAD)
endif()
set(name grodomat-${VERSION}-source)
file(MAKE_DIRECTORY ${OUTPUT_DIR})
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} archive --format=tar.gz --prefix=${name}/
        -o ${OUTPUT_DIR}/${name}.tar.gz ${commit}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git archive failed")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse ${commit}
    OUTPUT_VARIABLE full_commit OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "Source: ${OUTPUT_DIR}/${name}.tar.gz (commit ${full_commit})")
