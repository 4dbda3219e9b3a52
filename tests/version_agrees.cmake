# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a version written beside the program is not the project's:
# the newest entry of the Debian changelog, the newest release of the
# metainfo and the header of each manual page.
#   cmake -DVERSION=… -DCHANGELOG=… -DMETAINFO=… -DMANPAGES=a;b -P version_agrees.cmake
set(disagree "")

file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT first MATCHES "^cifrator \\(([^)]+)\\) ")
    string(APPEND disagree "\n  ${CHANGELOG}: no version in its first line '${first}'")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND disagree "\n  ${CHANGELOG}: ${CMAKE_MATCH_1}")
endif()

file(READ "${METAINFO}" metainfo)
if(NOT metainfo MATCHES "<release version=\"([^\"]+)\"")
    string(APPEND disagree "\n  ${METAINFO}: no release")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND disagree "\n  ${METAINFO}: ${CMAKE_MATCH_1}")
endif()

foreach(page IN LISTS MANPAGES)
    file(STRINGS "${page}" header REGEX "^\\.TH " ENCODING UTF-8)
    if(NOT header MATCHES "\"Cifrátor ([^\"]+)\"")
        string(APPEND disagree "\n  ${page}: no version in '${header}'")
    elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
        string(APPEND disagree "\n  ${page}: ${CMAKE_MATCH_1}")
    endif()
endforeach()

if(disagree)
    message(FATAL_ERROR "the project's version is ${VERSION}, but:${disagree}")
endif()
message(STATUS "version ${VERSION} in the changelog, the metainfo and the manual pages")
