# SPDX-License-Identifier: GPL-3.0-or-later
# The icon and the version details Windows shows of a program, compiled into it.
# The icon is made at build time from the program's SVG icon with rsvg-convert
# and icotool (Debian's librsvg2-bin and icoutils); where they are missing the
# program gets its version details alone.
enable_language(RC)
find_program(GRODOMAT_RSVG_CONVERT rsvg-convert)
find_program(GRODOMAT_ICOTOOL icotool)

set(GRODOMAT_ICON ${CMAKE_BINARY_DIR}/windows/Grodomat.ico)
if(GRODOMAT_RSVG_CONVERT AND GRODOMAT_ICOTOOL)
    # The sizes Explorer, the taskbar and the Start menu ask for.
    set(icon_images)
    foreach(size 16 24 32 48 64 256)
        set(image ${CMAKE_BINARY_DIR}/windows/icon-${size}.png)
        add_custom_command(OUTPUT ${image}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
            COMMAND ${GRODOMAT_RSVG_CONVERT} -w ${size} -h ${size}
                -o ${image} ${PROJECT_SOURCE_DIR}/packaging/org.grodomat.Grodomat.svg
            DEPENDS ${PROJECT_SOURCE_DIR}/packaging/org.grodomat.Grodomat.svg VERBATIM)
        list(APPEND icon_images ${image})
    endforeach()
    # The largest image stays PNG inside the icon, as Windows Vista and later read it.
    list(POP_BACK icon_images largest)
    add_custom_command(OUTPUT ${GRODOMAT_ICON}
        COMMAND ${GRODOMAT_ICOTOOL} -c -o ${GRODOMAT_ICON} ${icon_images} -r ${largest}
        DEPENDS ${icon_images} ${largest} VERBATIM)
    add_custom_target(grodomat_icon DEPENDS ${GRODOMAT_ICON})
else()
    message(STATUS "rsvg-convert or icotool missing: the Windows programs get no icon")
endif()

# Gives target the version details, described as description, and the icon
# when there is one.
function(grodomat_windows_resources target description)
    get_target_property(output_name ${target} OUTPUT_NAME)
    if(NOT output_name)
        set(output_name ${target})
    endif()
    set(RC_FILE_NAME ${output_name}.exe)
    set(RC_INTERNAL_NAME ${output_name})
    set(RC_DESCRIPTION ${description})
    set(RC_ICON_LINE "")
    if(TARGET grodomat_icon)
        set(RC_ICON_LINE "1 ICON \"${GRODOMAT_ICON}\"")
    endif()
    set(rc ${CMAKE_BINARY_DIR}/windows/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    if(TARGET grodomat_icon)
        set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${GRODOMAT_ICON})
        add_dependencies(${target} grodomat_icon)
    endif()
endfunction()
