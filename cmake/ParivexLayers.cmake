# The two layers of libParivexHO, as each folder's CMakeLists.txt names them.
#
#   parivex_engine(<folder>_engine <sources...> [LINKS <libraries...>])
#       Engine code: Qt Core and Concurrent only, no widget, editor or main
#       window header. An object library, so every symbol it defines is still
#       exported by libParivexHO; it is also in parivex_engines, the static
#       library that engine tests and benchmarks link. LINKS names the outside
#       libraries its sources need (Qt Concurrent, uchardet, ICU, OpenMP ...);
#       the engines reach each other's headers through the source root.
#
#   parivex_window_sources(<sources...> [NO_AUTOCONNECT <forms...>])
#       Widget code, compiled into libParivexHO itself. Forms listed after
#       NO_AUTOCONNECT connect their slots themselves (uic's on_<object>_<signal>
#       matching would only warn about their on_ slots).

# The folders of libParivexHO from the lowest floor up; each includes only its
# own folder and those before it. The editing component (component/) stands
# below them all, tests/ and bench/ above. Why this order: the language tables
# are read by every store (langs/ below files/), the editing view shows what
# files/ loads, the compare, huge-file and find windows build on the editing
# view, find/ searches the huge-file and hex views, the options window and the
# batch tools use find/ and compare/, and the main window (mainwindow/, with
# plugins/ just below it) holds them all; start/ is the entry point.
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
# parivex_engines, and the engine sources are scanned for what they include,
# now and at every build that follows a change of one of them.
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
    foreach(path ${window_sources})
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
        if(rel MATCHES "\\.h$")
            list(APPEND forbidden ${rel})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES forbidden)

    set(list_file ${CMAKE_BINARY_DIR}/engine-include-scan.cmake)
    file(WRITE ${list_file} "set(ENGINE_SOURCES \"${engine_sources}\")\nset(FORBIDDEN \"${forbidden}\")\n"
         "set(SOURCE_ROOT \"${PROJECT_SOURCE_DIR}\")\n")
    set(SCAN_LIST ${list_file})
    include(${PROJECT_SOURCE_DIR}/cmake/ScanEngineIncludes.cmake)

    set(stamp ${CMAKE_BINARY_DIR}/engine-include-scan.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSCAN_LIST=${list_file} -P ${PROJECT_SOURCE_DIR}/cmake/ScanEngineIncludes.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${engine_sources} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/ScanEngineIncludes.cmake
        COMMENT "Scanning what the engine sources include" VERBATIM)
    add_custom_target(engine-include-scan DEPENDS ${stamp})
    foreach(engine ${engines})
        add_dependencies(${engine} engine-include-scan)
    endforeach()
endfunction()
