# The layers and floors of libParivexHO.
#
# Layers, as each folder's CMakeLists.txt names its files:
#   parivex_engine(<folder>_engine <sources...> [LINKS <libraries...>])
#       Engine code: Qt Core and Concurrent only, no widget or window header.
#       An object library, so every symbol it defines is still exported by
#       libParivexHO; it is also in parivex_engines, the static library that
#       engine tests and benchmarks link. LINKS names the outside libraries
#       its sources need (Qt Concurrent, uchardet, ICU, OpenMP ...); the
#       engines reach each other's headers through the source root.
#
#   parivex_window_sources(<sources...> [NO_AUTOCONNECT <forms...>])
#       Widget code, compiled into libParivexHO itself. Forms listed after
#       NO_AUTOCONNECT connect their slots themselves (uic's on_<object>_<signal>
#       matching would only warn about their on_ slots).
#
# Floors: the folders below, lowest first. A folder includes its own headers
# and those of the folders before it; a window source may also include the
# engine headers of any folder, since every engine stands below every window.
# The editing component (component/) stands below them all, tests/ and bench/
# above. The order: the stores read the language tables (langs/ below files/),
# the editing view shows what files/ loads, the compare, huge-file and find
# windows build on the editing view, find/ searches the huge-file and hex
# views, the options window and the batch tools use find/ and compare/, and
# the main window holds them all, the plug-in host (plugins/) just below it;
# start/ is the program's entry point. A lower room that must open or tell a
# higher one goes through a maker, a signal or VlxHost (app/vlxhost.h).
set(PARIVEX_FOLDERS app langs files editor compare bigfile find options tools plugins mainwindow start)

function(parivex_engine target)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    set(sources ${ARG_UNPARSED_ARGUMENTS})
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${target} OBJECT ${sources})
        set(scope PUBLIC)
        set_property(GLOBAL APPEND PROPERTY PARIVEX_ENGINE_TARGETS ${target})
    else()
        # Headers only: nothing to compile, the sources are still scanned.
        add_library(${target} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} ${scope} Qt5::Core ${ARG_LINKS})
    target_compile_definitions(${target} ${scope} QT_DEPRECATED_WARNINGS)
    foreach(source ${sources})
        get_filename_component(path ${source} ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY PARIVEX_ENGINE_SOURCES ${path})
    endforeach()
endfunction()

function(parivex_window_sources)
    cmake_parse_arguments(ARG "" "" "NO_AUTOCONNECT" ${ARGN})
    target_sources(ParivexHO PRIVATE ${ARG_UNPARSED_ARGUMENTS})
    foreach(source ${ARG_UNPARSED_ARGUMENTS})
        get_filename_component(path ${source} ABSOLUTE)
        set_property(GLOBAL APPEND PROPERTY PARIVEX_WINDOW_SOURCES ${path})
    endforeach()
    if(ARG_NO_AUTOCONNECT)
        set_property(SOURCE ${ARG_NO_AUTOCONNECT} TARGET_DIRECTORY ParivexHO
                     PROPERTY AUTOUIC_OPTIONS --no-autoconnection)
    endif()
endfunction()

# After every folder: the engine objects go into libParivexHO and
# parivex_engines, and every source is scanned for what it includes
# (cmake/ScanIncludes.cmake), now and at every build that follows a change of
# one of them.
function(parivex_finish_layers)
    get_property(engines GLOBAL PROPERTY PARIVEX_ENGINE_TARGETS)
    get_property(engine_sources GLOBAL PROPERTY PARIVEX_ENGINE_SOURCES)
    get_property(window_sources GLOBAL PROPERTY PARIVEX_WINDOW_SOURCES)

    target_link_libraries(ParivexHO PUBLIC ${engines})
    add_library(parivex_engines STATIC)
    target_link_libraries(parivex_engines PUBLIC ${engines})

    set(forbidden)
    foreach(module Gui Widgets PrintSupport)
        foreach(dir ${Qt5${module}_INCLUDE_DIRS})
            if(dir MATCHES "/Qt${module}$")
                file(GLOB headers RELATIVE ${dir} ${dir}/*)
                list(APPEND forbidden ${headers})
            endif()
        endforeach()
    endforeach()
    file(GLOB component_headers RELATIVE ${PROJECT_SOURCE_DIR}/component ${PROJECT_SOURCE_DIR}/component/*.h)
    list(APPEND forbidden ${component_headers})
    list(REMOVE_DUPLICATES forbidden)

    set(list_file ${CMAKE_BINARY_DIR}/include-scan.cmake)
    file(WRITE ${list_file} "set(SOURCE_ROOT \"${PROJECT_SOURCE_DIR}\")\nset(FOLDERS \"${PARIVEX_FOLDERS}\")\n"
         "set(ENGINE_SOURCES \"${engine_sources}\")\nset(WINDOW_SOURCES \"${window_sources}\")\n"
         "set(FORBIDDEN \"${forbidden}\")\n")
    set(SCAN_LIST ${list_file})
    include(${PROJECT_SOURCE_DIR}/cmake/ScanIncludes.cmake)

    set(stamp ${CMAKE_BINARY_DIR}/include-scan.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSCAN_LIST=${list_file} -P ${PROJECT_SOURCE_DIR}/cmake/ScanIncludes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${engine_sources} ${window_sources} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/ScanIncludes.cmake
        COMMENT "Scanning what the sources include" VERBATIM)
    add_custom_target(include-scan DEPENDS ${stamp})
    add_dependencies(ParivexHO include-scan)
    foreach(engine ${engines})
        add_dependencies(${engine} include-scan)
    endforeach()
endfunction()
