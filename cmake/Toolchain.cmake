if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Zarn needs clang 19 or newer, not ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} "
        "(g++ 12 miscompiles temporaries inside co_await). Use ./dev, or cmake --preset test.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -gline-tables-only")
if(ZARN_SANITIZE MATCHES "fuzzer")
    # Unoptimised code under the sanitizers spends most of an input in frames of one-line functions. -O1 keeps every
    # check and every assertion, and runs several times as many inputs.
    set(CMAKE_CXX_FLAGS_DEBUG "-O1 -gline-tables-only")
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The target is 64-bit Arm: these two flags make a desktop build compute what the phone computes.
add_compile_options(-funsigned-char -ffp-contract=off)
add_compile_options(-Wall -Wextra -Wimplicit-fallthrough -Wno-missing-designated-field-initializers -Werror)
add_link_options(-fuse-ld=lld-19)

if(ZARN_SANITIZE)
    add_compile_options(-fsanitize=${ZARN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZARN_SANITIZE})
endif()

# With these settings every checkout on a machine shares one cache, although each has its own precompiled header.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    # CMake's own flags name the header as well, by a path that ccache cannot make relative.
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
link_libraries(Threads::Threads)
