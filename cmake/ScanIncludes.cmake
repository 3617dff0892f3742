# Fails, naming each offending line, when a source of libParivexHO includes
# against the layers:
#   - an engine source includes a widget header: anything of Qt Gui, Qt
#     Widgets or Qt Print Support (the Qt Core include root would let
#     <QtWidgets/QWidget> compile), a header of the editing component, or a
#     window header of the program;
#   - a source includes a header of a folder above its own in FOLDERS, the
#     floors from the lowest up. Only engine headers are exempt, for window
#     sources: a window may use the engines of any folder. A window form's
#     custom widget headers count as includes of the form.
# SCAN_LIST names the file that sets SOURCE_ROOT, FOLDERS, ENGINE_SOURCES,
# WINDOW_SOURCES (absolute paths) and FORBIDDEN (the Qt and component header
# names an engine may not include).
cmake_policy(VERSION 3.18)
include(${SCAN_LIST})

function(scan_folder_of path out)
    string(REGEX REPLACE "/.*" "" folder "${path}")
    set(${out} ${folder} PARENT_SCOPE)
endfunction()

# Kind of every listed file by its path below the source root: E or W.
foreach(kind E W)
    if(kind STREQUAL "E")
        set(sources ${ENGINE_SOURCES})
    else()
        set(sources ${WINDOW_SOURCES})
    endif()
    foreach(source ${sources})
        file(RELATIVE_PATH rel ${SOURCE_ROOT} ${source})
        set("kind_${rel}" ${kind})
    endforeach()
endforeach()

set(failures)
# One offending line: where it is and why it may not be there.
macro(scan_fail source text why)
    file(READ ${source} content)
    string(FIND "${content}" "${text}" at)
    set(line "?")
    if(at GREATER -1)
        string(SUBSTRING "${content}" 0 ${at} before)
        string(REGEX MATCHALL "\n" breaks "${before}")
        list(LENGTH breaks line)
        math(EXPR line "${line} + 1")
    endif()
    list(APPEND failures "  ${rel}:${line}: ${text}: ${why}")
endmacro()

foreach(source ${ENGINE_SOURCES} ${WINDOW_SOURCES})
    file(RELATIVE_PATH rel ${SOURCE_ROOT} ${source})
    set(kind ${kind_${rel}})
    scan_folder_of(${rel} folder)
    list(FIND FOLDERS ${folder} floor)
    if(floor EQUAL -1)
        list(APPEND failures "  ${rel}: its folder ${folder}/ has no place in the folder order")
        continue()
    endif()

    if(rel MATCHES "\\.ui$")
        file(STRINGS ${source} lines REGEX "<header>[^<]+</header>")
        set(pattern "<header>([^<]+)</header>")
    else()
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
        set(pattern "include[ \t]*[<\"]([^>\"]+)[>\"]")
    endif()
    foreach(text ${lines})
        if(NOT text MATCHES "${pattern}")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        string(STRIP "${text}" text)
        set(header_kind "${kind_${header}}")

        if(kind STREQUAL "E")
            if(header MATCHES "^(QtGui|QtWidgets|QtPrintSupport|Qsci)/" OR header_kind STREQUAL "W")
                scan_fail(${source} "${text}" "an engine source may include only Qt Core, Qt Concurrent and engine headers")
                continue()
            endif()
            list(FIND FORBIDDEN ${header} found)
            if(NOT found EQUAL -1)
                scan_fail(${source} "${text}" "an engine source may include only Qt Core, Qt Concurrent and engine headers")
                continue()
            endif()
        endif()

        scan_folder_of(${header} header_folder)
        list(FIND FOLDERS ${header_folder} header_floor)
        if(header_floor GREATER floor AND NOT (kind STREQUAL "W" AND header_kind STREQUAL "E"))
            scan_fail(${source} "${text}" "${header_folder}/ stands above ${folder}/")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Includes against the floors (cmake/ParivexLayers.cmake): a folder includes only "
                        "itself and the folders below it, windows may use any engine, engines no window. "
                        "Move the code, or reach the higher room through a maker, signal or VlxHost:\n${text}")
endif()
