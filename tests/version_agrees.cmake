# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a version written beside the program is not the project's:
# the newest entry of the Debian changelog, the newest release of the
# metainfo and the header of each manual page. Of the changelog's version
# only the upstream part counts: a Debian revision (1.0-1) and a binary-only
# rebuild (1.0+b1, 1.0-1+b2) are still the project's 1.0, as Debian's own
# rebuilds make them.
#   cmake -DVERSION=… -DCHANGELOG=… -DMETAINFO=… -DMANPAGES=a;b -P version_agrees.cmake
set(disagree "")

file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT first MATCHES "^cifrator \\(([^)]+)\\) ")
    string(APPEND disagree "\n  ${CHANGELOG}: no version in its first line '${first}'")
else()
    set(debian_version "${CMAKE_MATCH_1}")
    # [epoch:]upstream[-revision][+bN]: the revision is what follows the
    # last hyphen, and a binary-only rebuild's +bN ends the revision or, in
    # a native package, the version.
    string(REGEX REPLACE "^[0-9]+:" "" upstream "${debian_version}")
    string(REGEX REPLACE "\\+b[0-9]+$" "" upstream "${upstream}")
    string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
    if(NOT upstream STREQUAL VERSION)
        string(APPEND disagree "\n  ${CHANGELOG}: ${debian_version}")
    endif()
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
