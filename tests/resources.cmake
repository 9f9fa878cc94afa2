# Tests of the files in resources/: the pictures and icon files, the Linux
# desktop files and the Windows resource script. Included by CMakeLists.txt.

cmake_path(SET morvessa_resource_dir NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../resources")

# Only the Linux build installs a desktop entry and icon theme.
set(morvessa_desktop_install OFF)
if(UNIX AND NOT APPLE)
    set(morvessa_desktop_install ON)
endif()

add_executable(tst_resources
    "${CMAKE_CURRENT_LIST_DIR}/tst_resources.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/icondirectory.h")
target_link_libraries(tst_resources PRIVATE Qt6::Test Qt6::Gui)
target_compile_definitions(tst_resources PRIVATE
    MORVESSA_RESOURCE_DIR="${morvessa_resource_dir}"
    MORVESSA_RESOURCE_GENERATOR="$<TARGET_FILE:resource_generator>"
    MORVESSA_CMAKE_COMMAND="${CMAKE_COMMAND}"
    MORVESSA_BUILD_DIR="${CMAKE_BINARY_DIR}"
    MORVESSA_DESKTOP_INSTALL=$<BOOL:${morvessa_desktop_install}>)
# The test runs the generator to see that it still writes the committed files.
add_dependencies(tst_resources resource_generator)
add_test(NAME tst_resources COMMAND tst_resources)
set_tests_properties(tst_resources PROPERTIES ENVIRONMENT "${MORVESSA_TEST_ENVIRONMENT}"
                     TIMEOUT ${MORVESSA_WIDGET_TEST_TIMEOUT})

# The resource script compiled on its own with the MinGW resource compiler,
# and the result taken apart; the Windows build also takes apart the
# executable's own resources (windows.cmake).
find_program(MORVESSA_WINDRES x86_64-w64-mingw32-windres)
find_program(MORVESSA_C_PREPROCESSOR cpp)
set(morvessa_compiled_resources "${CMAKE_CURRENT_BINARY_DIR}/morvessa.res")
add_test(NAME winres_compile
    COMMAND "${MORVESSA_WINDRES}" "--preprocessor=${MORVESSA_C_PREPROCESSOR}"
            --input-format=rc --output-format=res
            -i "${MORVESSA_RESOURCE_SCRIPT}" -o "${morvessa_compiled_resources}")
set_tests_properties(winres_compile PROPERTIES FIXTURES_SETUP windows_resources
                     TIMEOUT ${MORVESSA_QUICK_TEST_TIMEOUT})

add_executable(tst_winres
    "${CMAKE_CURRENT_LIST_DIR}/tst_winres.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/icondirectory.h")
target_link_libraries(tst_winres PRIVATE Qt6::Test Qt6::Gui)
target_compile_definitions(tst_winres PRIVATE
    MORVESSA_COMPILED_RESOURCES="${morvessa_compiled_resources}"
    MORVESSA_ICON_FILE="${morvessa_resource_dir}/icon.ico")
add_test(NAME tst_winres COMMAND tst_winres)
set_tests_properties(tst_winres PROPERTIES
    FIXTURES_REQUIRED windows_resources
    ENVIRONMENT "${MORVESSA_TEST_ENVIRONMENT}"
    TIMEOUT ${MORVESSA_QUICK_TEST_TIMEOUT})

if(NOT MORVESSA_WINDRES OR NOT MORVESSA_C_PREPROCESSOR)
    message(WARNING "x86_64-w64-mingw32-windres or cpp not found (Debian: binutils-mingw-w64-x86-64, cpp):"
                    " the Windows resource tests are disabled")
    set_tests_properties(winres_compile tst_winres PROPERTIES DISABLED TRUE)
endif()
