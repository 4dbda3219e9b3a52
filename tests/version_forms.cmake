# SPDX-License-Identifier: GPL-3.0-or-later
# version_agrees.cmake against the forms Debian gives a version: every
# Debian form of the project's 1.0 (a revision, a binary-only rebuild, an
# epoch) agrees with it, and another upstream version does not.
#   cmake -DCHECK=…/version_agrees.cmake -DWORK=<folder> -P version_forms.cmake
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/metainfo.xml" "<release version=\"1.0\" date=\"2026-12-16\"/>\n")
file(WRITE "${WORK}/cifrator.1" ".TH CIFRATOR 1 \"2026-12-16\" \"Cifrátor 1.0\"\n")
set(failed "")
foreach(form IN ITEMS "1.0:agrees" "1.0-1:agrees" "1.0+b1:agrees" "1.0-1+b2:agrees" "1:1.0-1:agrees"
                      "1.0-1.1+b1:agrees" "1.1:differs" "1.0.1:differs" "1.01:differs" "1.1+b1:differs"
                      "1.1-1.0:differs")
    string(REGEX MATCH "^(.*):(agrees|differs)$" _ "${form}")
    set(version "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    file(WRITE "${WORK}/changelog" "cifrator (${version}) unstable; urgency=medium\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=1.0 -DCHANGELOG=${WORK}/changelog
                            -DMETAINFO=${WORK}/metainfo.xml -DMANPAGES=${WORK}/cifrator.1 -P ${CHECK}
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
        set(got agrees)
    else()
        set(got differs)
    endif()
    if(NOT got STREQUAL expected)
        string(APPEND failed "\n  ${version}: ${got} with 1.0, should be: ${expected}")
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "the changelog's version read wrongly:${failed}")
endif()
message(STATUS "every Debian form of 1.0 agrees with 1.0, and other versions do not")
