# cpack: a zip for Windows (cpack in a Windows build tree), a Debian package elsewhere
# (cpack -G DEB). The version is the project's own.
set(CPACK_PACKAGE_NAME vorlith-fontconv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vorlith font converter authors")
set(CPACK_PACKAGE_CONTACT "The Vorlith font converter authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts Vorlith's AAF bitmap fonts into BMP glyph sheets and back")
# Debian wants the lines of the long description at most 80 characters long: they are cut here.
set(CPACK_PACKAGE_DESCRIPTION "A small window and a command-line converter that turn the bitmap fonts\n\
of the game Vorlith into 640 x 480 BMP glyph sheets for a paint program, and\n\
the edited sheets back into fonts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
    # The zip unpacks into a folder of its own.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
    # The manual pages, the changelog and the copyright file that Debian's policy asks for.
    include(${CMAKE_CURRENT_LIST_DIR}/DebianFiles.cmake)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORLITH_MAINTAINER}")
    # The libraries the programs link, Qt's among them, as dpkg-shlibdeps finds them.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    if(VORLITH_GUI)
        # Qt's platform plugins are loaded at run time, so no linked library names them.
        set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
        set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation | fonts-dejavu-core")
    endif()
endif()

include(CPack)
