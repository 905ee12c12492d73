# The libraries that Korvo is built on. scripts/build prepares build/deps.
set(KORVO_DEPS "${PROJECT_SOURCE_DIR}/build/deps")

add_library(boost_regex INTERFACE)
target_include_directories(boost_regex SYSTEM INTERFACE "${KORVO_DEPS}/include")
target_compile_definitions(boost_regex INTERFACE BOOST_REGEX_NO_W32)

set(googletest /usr/src/googletest)
add_library(googletest STATIC EXCLUDE_FROM_ALL
    ${googletest}/googletest/src/gtest-all.cc
    ${googletest}/googlemock/src/gmock-all.cc
    ${googletest}/googlemock/src/gmock_main.cc)
target_include_directories(googletest SYSTEM
    PUBLIC ${googletest}/googletest/include ${googletest}/googlemock/include
    PRIVATE ${googletest}/googletest ${googletest}/googlemock)
target_compile_options(googletest PRIVATE -O0)

if(WIN32)
    add_library(boost_python INTERFACE)
    target_include_directories(boost_python SYSTEM INTERFACE "${KORVO_DEPS}/include" "${KORVO_DEPS}/include/python")
    target_compile_definitions(boost_python INTERFACE MS_WIN64 BOOST_PYTHON_STATIC_LIB)
    target_link_libraries(boost_python INTERFACE
        "${KORVO_DEPS}/lib/libboost_python.a" "${KORVO_DEPS}/lib/libpython311.dll.a")
endif()
