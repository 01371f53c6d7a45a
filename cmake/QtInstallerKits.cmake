# Qt's own installer puts each Qt into <root>/<version>/<kit>, C:/Qt/6.8.0/mingw_64 for example.
# When neither CMAKE_PREFIX_PATH nor Qt6_DIR names a Qt, the newest kit there that suits the
# compiler is used: mingw_64 for MinGW, msvc*_64 for Visual C++.
set(VORLITH_QT_ROOT "C:/Qt" CACHE PATH "Where Qt's installer put Qt")

function(vorlith_find_qt_kit)
    if(Qt6_DIR OR CMAKE_PREFIX_PATH OR DEFINED ENV{CMAKE_PREFIX_PATH})
        return()
    endif()
    if(MINGW)
        set(pattern "mingw*_64")
    elseif(MSVC)
        set(pattern "msvc*_64")
    else()
        return()
    endif()
    file(GLOB kits LIST_DIRECTORIES true "${VORLITH_QT_ROOT}/6.*/${pattern}")
    list(SORT kits COMPARE NATURAL ORDER DESCENDING)
    foreach(kit IN LISTS kits)
        if(EXISTS "${kit}/lib/cmake/Qt6/Qt6Config.cmake")
            message(STATUS "Using the Qt of Qt's installer in ${kit}")
            set(CMAKE_PREFIX_PATH "${kit}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

vorlith_find_qt_kit()
