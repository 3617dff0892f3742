# Fails when an engine source includes a widget header: anything of Qt Gui,
# Qt Widgets or Qt Print Support (the Qt Core include root would let
# <QtWidgets/QWidget> compile), a header of the editing component, or a window
# header of the program, editor/ and mainwindow/ included.
# SCAN_LIST names the file holding ENGINE_SOURCES, FORBIDDEN and SOURCE_ROOT.
include(${SCAN_LIST})

set(failures)
foreach(source ${ENGINE_SOURCES})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        set(bad FALSE)
        if(header MATCHES "^(QtGui|QtWidgets|QtPrintSupport|Qsci)/" OR header MATCHES "^(editor|mainwindow)/")
            set(bad TRUE)
        else()
            list(FIND FORBIDDEN ${header} found)
            if(NOT found EQUAL -1)
                set(bad TRUE)
            endif()
        endif()
        if(bad)
            file(RELATIVE_PATH rel ${SOURCE_ROOT} ${source})
            list(APPEND failures "  ${rel}: ${header}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "Engine sources may include only Qt Core, Qt Concurrent and engine headers; "
                        "move the code that needs these to a window source:\n${text}")
endif()
