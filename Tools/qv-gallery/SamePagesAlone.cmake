# Every page rendered on its own, in each variant, must match the picture --all made of it after
# the pages before it (and, for the second variant, after a switch at run time): what one page
# leaves behind (caches, states, a look that missed the switch) shows as a difference.
# Arguments: -DGALLERY=<qv-gallery> -DALL=<folder --all wrote> -DOUT=<scratch folder>
#            [-DSKIP=<page-variant names left out, comma-separated>]
cmake_minimum_required(VERSION 3.16)
string(REPLACE "," ";" SKIP "${SKIP}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${GALLERY}" --list OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "qv-gallery --list failed")
endif()
# Descriptions may hold semicolons, which would split a line in two.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(differing "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    string(REGEX REPLACE "\t.*" "" page "${line}")
    foreach(variant light dark)
        if("${page}-${variant}" IN_LIST SKIP)
            continue()
        endif()
        set(alone "${OUT}/${page}-${variant}.png")
        execute_process(COMMAND "${GALLERY}" --page "${page}" --theme "${variant}" --png "${alone}"
            RESULT_VARIABLE rendered OUTPUT_QUIET ERROR_QUIET)
        if(NOT rendered EQUAL 0)
            list(APPEND differing "${page}-${variant} (not rendered)")
            continue()
        endif()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${alone}"
            "${ALL}/${page}-${variant}.png" RESULT_VARIABLE same)
        if(NOT same EQUAL 0)
            list(APPEND differing "${page}-${variant}")
        endif()
    endforeach()
endforeach()
if(differing)
    list(JOIN differing ", " names)
    message(FATAL_ERROR "Rendered alone, these pages differ from --all: ${names}")
endif()
