# How a layer of the source tree becomes a library and a test program.

# The settings of all our own code.
add_library(korvo_options INTERFACE)
target_include_directories(korvo_options INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_options(korvo_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Werror>)
if(WIN32)
    target_compile_definitions(korvo_options INTERFACE UNICODE _UNICODE NOMINMAX STRICT _WIN32_WINNT=0x0601)
    target_link_options(korvo_options INTERFACE -static)
endif()

# Sets `result` to the sources under some folders. Files named *_win32 and *_posix belong to one platform only.
function(korvo_find_sources result)
    set(sources)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}"
             "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
        # File input and output is a layer of its own inside the kernel's folder.
        if(NOT folder MATCHES "/fileio$")
            list(FILTER found EXCLUDE REGEX "/fileio/")
        endif()
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_posix(_test)?\\.cpp$")
    else()
        list(FILTER sources EXCLUDE REGEX "_win32(_test)?\\.cpp$")
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# korvo_add_wine_test(NAME COMMAND...): a test that uses the display, the focus or the clipboard, and so runs alone.
function(korvo_add_wine_test name)
    add_test(NAME wine.${name} COMMAND ${ARGN})
    set(environment
        "KORVO_MIGEMO_DLL=Z:${KORVO_DEPS}/lib/migemo.dll"
        "KORVO_MIGEMO_DICTIONARIES=Z:/usr/share/cmigemo/cp932"
        "WINEPATH=Z:${KORVO_DEPS}/runtime"
        PYTHONDONTWRITEBYTECODE=1)
    set_tests_properties(wine.${name} PROPERTIES TIMEOUT 240 RESOURCE_LOCK wine ENVIRONMENT "${environment}")
endfunction()

# korvo_add_test_program(NAME SOURCES ... USES ...): a GoogleTest program, run natively or under Wine.
function(korvo_add_test_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name}_test ${arg_SOURCES})
    target_link_libraries(${name}_test PRIVATE korvo_options googletest ${arg_USES})
    target_compile_options(${name}_test PRIVATE -O0 $<$<BOOL:${WIN32}>:-Wa,-mbig-obj>)
    set_target_properties(${name}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
    if(WIN32)
        korvo_add_wine_test(${name} "${PROJECT_SOURCE_DIR}/scripts/wine-exec" $<TARGET_FILE:${name}_test>)
    else()
        add_test(NAME native.${name} COMMAND ${name}_test)
        set_tests_properties(native.${name} PROPERTIES TIMEOUT 240)
    endif()
endfunction()

# korvo_add_layer(NAME FOLDERS ... USES ...): the library of those folders, and the test program of their mirrors
# under tests/. A layer includes only what it USES.
function(korvo_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES")
    korvo_find_sources(sources ${arg_FOLDERS})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC korvo_options ${arg_USES})

    list(TRANSFORM arg_FOLDERS PREPEND tests/)
    korvo_find_sources(tests ${arg_FOLDERS})
    list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
    if(tests)
        korvo_add_test_program(${name} SOURCES ${tests} USES ${name})
    endif()
endfunction()
