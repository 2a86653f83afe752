# Flags, the compiler cache, the linker and the precompiled header.

separate_arguments(build_flags UNIX_COMMAND "${TSR_FLAGS}")

# The rules depend on exact 32-bit float steps and on integers that wrap. The game's objects go into a shared library
# too when the test programs share one.
if(TSR_SHARED_GAME)
    set(position_flag -fPIC)
else()
    set(position_flag -fPIE)
endif()
set(compile_flags -std=c++20 -pthread ${position_flag} -ffp-contract=off -fwrapv ${build_flags}
    -Wall -Wextra -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
if(TSR_WARNINGS_AS_ERRORS)
    list(APPEND compile_flags -Werror)
endif()
if(TSR_DEVELOPER)
    list(APPEND compile_flags -DTSR_DEVELOPER=1)
else()
    list(APPEND compile_flags -DTSR_DEVELOPER=0)
endif()
add_compile_options(${compile_flags} -fdebug-compilation-dir=.)
add_link_options(-pthread ${build_flags})

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Link-time optimisation keeps its compiled modules in the build folder, so that a link after a small change compiles
# again only what changed. The link is the build's last step and runs alone, so its back end takes every core that the
# machine lets it have: on a first build it compiles the whole game again, module by module.
if(TSR_FLAGS MATCHES "-flto")
    add_link_options(-Wl,--plugin-opt=jobs=all -Wl,--plugin-opt=cache-dir=${PROJECT_BINARY_DIR}/lto-cache)
endif()

# Relative paths, and a checksum in place of the precompiled header's own bytes (which name the work tree), let every
# work tree share one cache. File times stay checked, so that a source changed in mid-compilation is never stored under
# its new contents.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Precompiles `source`, compiled with the flags that follow those of every source, as `name`.pch in the build folder.
function(tsr_precompile name source)
    set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
    set(flags ${compile_flags} ${ARGN})
    set(standard ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source} ${standard})
    file(SHA256 ${source} digest)
    # A header over the standard one has a checksum that covers both.
    if(NOT source STREQUAL standard)
        file(SHA256 ${standard} included)
        string(APPEND digest " ${included}")
    endif()
    file(CONFIGURE OUTPUT ${pch}.sum CONTENT "${digest} ${CMAKE_CXX_COMPILER_VERSION} ${flags}\n")
    add_custom_command(
        OUTPUT ${pch}
        COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                -MD -MF ${pch}.d -x c++-header ${source} -o ${pch}
        DEPENDS ${source}
        DEPFILE ${pch}.d
        COMMENT "Precompiling the headers of ${name}.h")
    add_custom_target(${name}_header DEPENDS ${pch})
endfunction()

tsr_precompile(precompiled ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)

# Compiles the sources of `target` over the precompiled header `name` (the standard headers unless given).
function(tsr_use_precompiled_header target)
    set(name precompiled)
    if(ARGN)
        set(name ${ARGN})
    endif()
    set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${pch})
    target_compile_options(${target} PRIVATE "SHELL:-include-pch ${pch}")
    add_dependencies(${target} ${name}_header)
endfunction()

if(CMAKE_EXPORT_COMPILE_COMMANDS AND NOT EXISTS ${PROJECT_SOURCE_DIR}/compile_commands.json)
    file(CREATE_LINK ${PROJECT_BINARY_DIR}/compile_commands.json ${PROJECT_SOURCE_DIR}/compile_commands.json SYMBOLIC)
endif()
