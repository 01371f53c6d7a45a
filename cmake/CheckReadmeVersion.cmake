# cmake -DREADME=README.md -DVERSION=X.Y.Z -P CheckReadmeVersion.cmake
# The README's "Version X.Y.Z" line, and every version it shows beside the program's name, must be
# the project's version: CMake's project() holds the one definition.
file(READ "${README}" text)
string(REGEX MATCHALL "(^|\n)Version [0-9]+\\.[0-9]+\\.[0-9]+" lines "${text}")
if(NOT lines)
    message(FATAL_ERROR "${README} has no line \"Version ${VERSION}\"")
endif()
string(REGEX MATCHALL "vorlith-fontconv[ _-][0-9]+\\.[0-9]+\\.[0-9]+" named "${text}")
foreach(found IN LISTS lines named)
    string(STRIP "${found}" found)
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" shown "${found}")
    if(NOT shown STREQUAL VERSION)
        message(FATAL_ERROR "${README} shows version ${shown} (\"${found}\"); the project is at ${VERSION}")
    endif()
endforeach()
