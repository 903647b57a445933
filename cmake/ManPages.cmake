# The manual pages morwick-cli(1) and morwick(1), made by help2man from the programs' own --help
# and --version, so that page and help never disagree. Without help2man there are none.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT HELP2MAN OR NOT GZIP)
    message(STATUS "help2man or gzip not found: no manual pages")
    return()
endif()

set(man_dir ${CMAKE_BINARY_DIR}/man)
set(man_pages)
# morwick_man_page(TARGET NAME): TARGET's page, gzipped as Debian wants it.
function(morwick_man_page target name)
    set(page ${man_dir}/${target}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
        # The window answers --help before it makes one; offscreen in case it asks for a screen.
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${HELP2MAN} --no-info --section=1 --name=${name} --output=${page}
                --include=${CMAKE_SOURCE_DIR}/packaging/see-also.h2m
                $<TARGET_FILE:${target}>
        COMMAND ${GZIP} -9nf ${page}
        DEPENDS ${target} ${CMAKE_SOURCE_DIR}/packaging/see-also.h2m
        COMMENT "Writing the manual page of ${target}"
        VERBATIM)
    set(man_pages ${man_pages} ${page}.gz PARENT_SCOPE)
endfunction()

morwick_man_page(morwick-cli "rename many files in one go from the command line")
if(TARGET morwick)
    morwick_man_page(morwick "rename many files in one go")
endif()
add_custom_target(morwick-man-pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
