# One object library for each folder of src/, and for each folder of src/screens/ (tsr_screens_<feature>), so that types
# which register themselves survive linking.

include_directories(src)
include(cmake/unity.cmake)

# Sets `result` to the names of the folders in `parent`.
function(tsr_folders result parent)
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${parent} ${parent}/*)
    list(FILTER entries EXCLUDE REGEX "\\.")
    set(${result} ${entries} PARENT_SCOPE)
endfunction()

# Compiles the sources of `target` TSR_UNITY_BATCH to a file, when it is set. The names that a source keeps to itself
# (in an anonymous namespace, or static) are then unique in its module, or the source is one of those that
# cmake/unity.cmake keeps apart.
function(tsr_unity_batches target)
    if(TSR_UNITY_BATCH GREATER 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TSR_UNITY_BATCH})
    endif()
endfunction()

# Makes the object library `target`; an empty interface library when there are no sources.
function(tsr_objects target)
    if(ARGN)
        add_library(${target} OBJECT EXCLUDE_FROM_ALL ${ARGN})
        tsr_use_precompiled_header(${target})
        tsr_unity_batches(${target})
    else()
        add_library(${target} INTERFACE)
    endif()
endfunction()

# Makes the program `target` from the object libraries that follow.
function(tsr_program target)
    add_executable(${target})
    target_link_libraries(${target} PRIVATE ${ARGN} PkgConfig::ENGINE_LIBS PkgConfig::SERVER_LIBS)
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

file(GLOB_RECURSE mains CONFIGURE_DEPENDS src/main.cpp)  # Their coming or going reconfigures.
tsr_folders(modules ${PROJECT_SOURCE_DIR}/src)
list(REMOVE_ITEM modules screens)
tsr_folders(screens ${PROJECT_SOURCE_DIR}/src/screens)
list(TRANSFORM screens PREPEND screens/)
foreach(module IN LISTS modules screens)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${module}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    string(REPLACE "/" "_" target tsr_${module})
    tsr_objects(${target} ${sources})
    list(APPEND game_modules ${target})
endforeach()

target_link_libraries(tsr_engine PRIVATE PkgConfig::ENGINE_LIBS)
if(TARGET tsr_localserver)
    target_link_libraries(tsr_localserver PRIVATE PkgConfig::SERVER_LIBS)
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/src/main.cpp)
    tsr_objects(game_main src/main.cpp)
    tsr_program(tessoran game_main ${game_modules})
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/src/localserver/main.cpp)
    tsr_objects(server_main src/localserver/main.cpp)
    tsr_program(tessoran-server server_main tsr_localserver tsr_engine)
endif()
