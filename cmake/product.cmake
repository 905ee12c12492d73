# korvo.exe, and the target `dist`, which gathers everything that is shipped in build/dist.
set(KORVO_DIST "${PROJECT_SOURCE_DIR}/build/dist")

add_executable(korvo WIN32 korvo/main.cpp)
target_link_libraries(korvo PRIVATE korvo_application korvo_resources)
target_link_options(korvo PRIVATE -municode)

add_custom_command(OUTPUT "${KORVO_DIST}/korvo.exe"
    COMMAND ${CMAKE_STRIP} -o "${KORVO_DIST}/korvo.exe" $<TARGET_FILE:korvo>
    DEPENDS korvo)

add_custom_command(OUTPUT "${KORVO_DIST}/.korvo"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/korvo/startup.py" "${KORVO_DIST}/.korvo"
    DEPENDS korvo/startup.py)

add_custom_command(OUTPUT "${KORVO_DIST}/python311.dll"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${KORVO_DIST}/Lib" "${KORVO_DIST}/licences"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${KORVO_DEPS}/runtime" "${KORVO_DIST}"
    COMMAND ${CMAKE_COMMAND} -E touch "${KORVO_DIST}/python311.dll"
    DEPENDS "${KORVO_DEPS}/runtime/python311.dll"
    COMMENT "Copying Python and the licences")

add_custom_target(dist ALL DEPENDS "${KORVO_DIST}/korvo.exe" "${KORVO_DIST}/.korvo" "${KORVO_DIST}/python311.dll")
