# `cpack -G DEB` in a build folder makes the Debian package morwick of whatever the build
# installs. Configure with -DCMAKE_INSTALL_PREFIX=/usr and -DCMAKE_BUILD_TYPE=Release first, so
# that the install rules choose the folders of /usr (zsh's completions among them).
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    message(STATUS "Packaging: configure with -DCMAKE_INSTALL_PREFIX=/usr before cpack -G DEB")
endif()
set(MORWICK_PACKAGE_MAINTAINER "Zelbo's Morwick maintainers <maintainers@morwick.example.org>"
    CACHE STRING "The Maintainer of the Debian package and its changelog")

# Debian wants the copyright file and a gzipped changelog in the package's doc folder.
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/morwick)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
find_program(GZIP gzip)
if(GZIP)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
        COMMENT "Compressing the package's changelog")
    add_custom_target(morwick-package-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${package_doc_dir})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${package_doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zelbo's Morwick")
set(CPACK_PACKAGE_CONTACT ${MORWICK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MORWICK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's icons are SVG, drawn by a plugin of libqt6svg6 that no program links.
if(MORWICK_GUI)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6svg6)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack puts the summary first and indents the rest as Debian wants; an empty line parts
# paragraphs.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file renamer, in a window and on the command line")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zelbo's Morwick renames many files in one go. Fill the list with files,
change the proposed names by hand or with batch operations (search and
replace with wildcards and variables, ID3v1 tag fields, insert and delete
by position, eight case modes), check the result and apply it. A rename
never replaces an existing file, and every applied batch can be undone.

The package holds the window (morwick) and the command-line tool
(morwick-cli) for scripts, with manual pages and completions for bash, zsh
and fish.")
include(CPack)
