# What Debian's policy asks of a package beyond the programs, checked by lintian in the package
# step of scripts/test: a manual page for each program, made from its --help by help2man at
# build time so that it cannot drift from the program; the changelog; the copyright file in
# the machine-readable format, its licence taken from LICENSE. Not for Windows builds.

set(VORLITH_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(VORLITH_MAINTAINER "Vorlith font converter developers <vorlith-fontconv@users.noreply.invalid>")

# The manual pages. help2man runs the programs (through help2man-usage.sh, which hands it
# their usage lines in the form it reads), so a cross build (whose programs do not run
# here) makes none; nor do the sanitizer and fuzzing builds, which make no package; nor does a
# machine without help2man, with a warning: the package step installs it and refuses a
# package without them.
find_program(VORLITH_HELP2MAN help2man)
find_program(VORLITH_GZIP gzip)
if(CMAKE_CROSSCOMPILING OR VORLITH_SANITIZE OR VORLITH_FUZZ)
    set(VORLITH_MAN_PROGRAMS)
elseif(NOT VORLITH_HELP2MAN OR NOT VORLITH_GZIP)
    message(WARNING "help2man or gzip not found: no manual pages (Debian: apt-get install help2man)")
    set(VORLITH_MAN_PROGRAMS)
else()
    set(VORLITH_MAN_PROGRAMS vorlith-fontconv)
    set(vorlith-fontconv_MAN_NAME "convert Vorlith AAF bitmap fonts into BMP glyph sheets and back")
    if(TARGET vorlith-fontconv-gui)
        list(APPEND VORLITH_MAN_PROGRAMS vorlith-fontconv-gui)
        set(vorlith-fontconv-gui_MAN_NAME "the window of the Vorlith font converter")
    endif()
endif()
set(man_pages)
foreach(program IN LISTS VORLITH_MAN_PROGRAMS)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -E env VORLITH_MAN_PROGRAM=$<TARGET_FILE:${program}>
            ${VORLITH_HELP2MAN} --no-info --section=1 "--name=${${program}_MAN_NAME}"
            --include=${VORLITH_DEBIAN_DIR}/${program}.see-also --output=${page}
            ${VORLITH_DEBIAN_DIR}/help2man-usage.sh
        COMMAND ${VORLITH_GZIP} -9nf ${page}
        DEPENDS ${program} ${VORLITH_DEBIAN_DIR}/${program}.see-also ${VORLITH_DEBIAN_DIR}/help2man-usage.sh
        COMMENT "Writing the manual page of ${program} from its --help"
        VERBATIM)
    list(APPEND man_pages ${page}.gz)
endforeach()
if(man_pages)
    add_custom_target(vorlith_man_pages ALL DEPENDS ${man_pages})
    install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The changelog (the package is native: its version has no Debian revision), compressed as
# policy says, without a time stamp.
set(changelog ${CMAKE_BINARY_DIR}/debian/changelog)
configure_file(${VORLITH_DEBIAN_DIR}/changelog ${changelog} COPYONLY)
if(VORLITH_GZIP)
    add_custom_command(OUTPUT ${changelog}.gz
        COMMAND ${VORLITH_GZIP} -9nkf ${changelog}
        DEPENDS ${changelog}
        VERBATIM)
    add_custom_target(vorlith_debian_changelog ALL DEPENDS ${changelog}.gz)
    install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The copyright file: the notice and the licence of LICENSE, each line of the licence text
# indented by one space and its empty lines written " .", as the format wants.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" notice "${licence}")
set(VORLITH_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^MIT License\n+" "" licence "${licence}")
string(REGEX REPLACE "^Copyright [^\n]*\n+" "" licence "${licence}")
string(STRIP "${licence}" licence)
string(REPLACE "\n" "\n " licence " ${licence}")
string(REGEX REPLACE "\n [ ]*\n" "\n .\n" licence "${licence}")
string(REGEX REPLACE "\n [ ]*\n" "\n .\n" licence "${licence}")
set(VORLITH_LICENCE_TEXT "${licence}")
configure_file(${VORLITH_DEBIAN_DIR}/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
