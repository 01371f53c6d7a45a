# cmake -DCHANGELOG=packaging/debian/changelog -DVERSION=X.Y.Z -P CheckChangelogVersion.cmake
# The Debian changelog's newest entry must be the project's version, so that the package does
# not ship a changelog that stops short of it.
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^vorlith-fontconv \\(([^)]+)\\) ")
    message(FATAL_ERROR "${CHANGELOG} does not begin with \"vorlith-fontconv (VERSION) ...\": ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${CHANGELOG}'s newest entry is ${CMAKE_MATCH_1}; the project is at ${VERSION}: add an entry")
endif()
