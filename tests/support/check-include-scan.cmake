# The include scan of cmake/ScanIncludes.cmake over small generated trees of
# three floors, base below mid below top: each case writes its sources, runs
# the scan and checks that it fails naming the offending line, or passes.
#   cmake -DSCAN=<ScanIncludes.cmake> -DWORK=<empty folder> -P check-include-scan.cmake

cmake_minimum_required(VERSION 3.18)

# Each case: name, expected result (pass, or the line the failure names), then
# files as "path|kind|line one\nline two", kind E (engine) or W (window).
set(cases
    "window includes a later window header"
    "mid/view.cpp:3: #include \"top/panel.h\": top/ stands above mid/"
    "mid/view.cpp|W|#include \"mid/view.h\"\n\n#include \"top/panel.h\"\n"
    "mid/view.h|W|#pragma once\n"
    "top/panel.h|W|#pragma once\n"

    "engine includes a later engine header"
    "base/store.cpp:2: #include \"mid/codec.h\": mid/ stands above base/"
    "base/store.cpp|E|#include \"base/store.h\"\n#include \"mid/codec.h\"\n"
    "base/store.h|E|#pragma once\n"
    "mid/codec.h|E|#pragma once\n"

    "engine includes an earlier window header"
    "mid/codec.cpp:1: #include \"base/widget.h\": an engine source may include only"
    "mid/codec.cpp|E|#include \"base/widget.h\"\n"
    "base/widget.h|W|#pragma once\n"

    "form names a widget of a later folder"
    "mid/view.ui:3: <header>top/panel.h</header>: top/ stands above mid/"
    "mid/view.ui|W|<ui version=\"4.0\">\n <customwidget>\n  <header>top/panel.h</header>\n </customwidget>\n</ui>\n"
    "top/panel.h|W|#pragma once\n"

    "own, earlier window and later engine headers"
    "pass"
    "mid/view.cpp|W|#include \"mid/view.h\"\n#include \"base/widget.h\"\n#include \"top/codec.h\"\n#include <QWidget>\n"
    "mid/view.h|W|#pragma once\n"
    "base/widget.h|W|#pragma once\n"
    "top/codec.h|E|#pragma once\n#include \"base/store.h\"\n"
    "base/store.h|E|#pragma once\n"
)

set(failed 0)
set(index 0)
list(LENGTH cases count)
while(index LESS count)
    list(GET cases ${index} name)
    math(EXPR index "${index} + 1")
    list(GET cases ${index} expected)
    math(EXPR index "${index} + 1")

    string(MAKE_C_IDENTIFIER "${name}" id)
    set(root ${WORK}/${id})
    file(REMOVE_RECURSE ${root})
    set(engines)
    set(windows)
    while(index LESS count)
        list(GET cases ${index} entry)
        if(NOT entry MATCHES "^([^|]+)\\|([EW])\\|(.*)$")
            break()
        endif()
        set(path ${CMAKE_MATCH_1})
        set(kind ${CMAKE_MATCH_2})
        file(WRITE ${root}/${path} "${CMAKE_MATCH_3}")
        if(kind STREQUAL "E")
            list(APPEND engines ${root}/${path})
        else()
            list(APPEND windows ${root}/${path})
        endif()
        math(EXPR index "${index} + 1")
    endwhile()

    file(WRITE ${root}/scan-list.cmake "set(SOURCE_ROOT \"${root}\")\nset(FOLDERS \"base;mid;top\")\n"
         "set(ENGINE_SOURCES \"${engines}\")\nset(WINDOW_SOURCES \"${windows}\")\nset(FORBIDDEN \"QWidget\")\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSCAN_LIST=${root}/scan-list.cmake -P ${SCAN}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(expected STREQUAL "pass")
        if(NOT result EQUAL 0)
            message("FAIL ${name}: the scan refused:\n${out}")
            set(failed 1)
        endif()
    elseif(result EQUAL 0)
        message("FAIL ${name}: the scan passed")
        set(failed 1)
    else()
        # The message wraps its first lines only; the offending lines stand whole.
        string(FIND "${out}" "${expected}" at)
        if(at EQUAL -1)
            message("FAIL ${name}: no line \"${expected}\" in:\n${out}")
            set(failed 1)
        endif()
    endif()
endwhile()

if(failed)
    message(FATAL_ERROR "The include scan missed a case")
endif()
