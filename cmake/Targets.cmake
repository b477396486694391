# Parsing the standard headers is half of a typical file's compile time, so every target shares one precompiled copy.
function(zarn_precompile NAME)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${NAME}.cpp CONTENT "")
    add_library(${NAME} OBJECT ${CMAKE_BINARY_DIR}/${NAME}.cpp)
    target_precompile_headers(${NAME} PRIVATE ${ARGN})
    # The precompiled file holds paths of this checkout: it is never cached, and ccache hashes this list instead.
    set_target_properties(${NAME} PROPERTIES CXX_COMPILER_LAUNCHER "")
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${NAME}.dir/cmake_pch.hxx.pch.sum CONTENT "${ARGN}")
endfunction()

set(ZARN_STANDARD_HEADERS
    <algorithm> <any> <array> <atomic> <chrono> <cmath> <condition_variable> <coroutine> <deque> <filesystem>
    <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <thread> <unordered_map> <unordered_set>
    <variant> <vector>)
zarn_precompile(zarn_standard_headers ${ZARN_STANDARD_HEADERS})

# zarn_library(NAME [USES libraries whose headers ours include...] [HIDES libraries that only our sources see...])
#
# A static library of every source file in and below the current folder, except a program's main.cpp.
function(zarn_library NAME)
    cmake_parse_arguments(ARG "" "" "USES;HIDES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${NAME} PUBLIC ${ARG_USES} PRIVATE ${ARG_HIDES})
    target_precompile_headers(${NAME} REUSE_FROM zarn_standard_headers)
endfunction()

# zarn_program(NAME libraries...): the current folder's main.cpp.
function(zarn_program NAME)
    add_executable(${NAME} main.cpp)
    target_link_libraries(${NAME} PRIVATE ${ARGN})
    # Exported symbols give the log's stack traces their names.
    set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZARN_PROGRAM_DIR} ENABLE_EXPORTS ON)
    set_property(GLOBAL APPEND PROPERTY ZARN_PROGRAMS ${NAME})
endfunction()

# Adds each folder directly below FOLDER that has a CMakeLists.txt.
function(zarn_add_subdirectories FOLDER)
    file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${FOLDER}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        get_filename_component(folder ${list} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()
