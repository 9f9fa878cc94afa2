# Tests of the Windows build only, run under Wine. Included by CMakeLists.txt.
if(NOT WIN32)
  return()
endif()

# The executable's own resources, read back from the PE file: what Explorer
# shows as its icon and version, and nothing else in there.
add_test(NAME tst_winres_exe COMMAND tst_winres)
set_tests_properties(tst_winres_exe PROPERTIES TIMEOUT ${MORVESSA_QUICK_TEST_TIMEOUT} ENVIRONMENT
    "${MORVESSA_TEST_ENVIRONMENT};MORVESSA_RESOURCES_FILE=${morvessa_path_prefix}$<TARGET_FILE:morvessa>")

# The window frame and the place of each window, on the real Windows platform.
morvessa_add_test(tst_windowframe SOURCES tst_windowframe.cpp LIBS calculator)
set_tests_properties(tst_windowframe PROPERTIES RESOURCE_LOCK x_server ENVIRONMENT
    "QT_QPA_PLATFORM=windows;LC_ALL=C.UTF-8")

# The package a player unpacks (windows.sh): the executable starts from the
# unpacked folder alone, with no library path of the build, and carries its
# resources.
set(MORVESSA_WINDOWS_PACKAGE "" CACHE FILEPATH "The zip that windows.sh made, to test")
if(MORVESSA_WINDOWS_PACKAGE)
  set(unpacked "${CMAKE_CURRENT_BINARY_DIR}/package")
  set(packaged_exe "${unpacked}/${MORVESSA_LONG_NAME}/${MORVESSA_LONG_NAME}.exe")
  add_test(NAME package_unpack COMMAND ${CMAKE_COMMAND}
           -DARCHIVE=${MORVESSA_WINDOWS_PACKAGE} -DDESTINATION=${unpacked}
           -P ${CMAKE_CURRENT_SOURCE_DIR}/unpack.cmake)
  set_tests_properties(package_unpack PROPERTIES FIXTURES_SETUP windows_package
                       TIMEOUT ${MORVESSA_QUICK_TEST_TIMEOUT})

  morvessa_add_window_test(package_window smoke_window.sh ${packaged_exe})
  set_tests_properties(package_window PROPERTIES FIXTURES_REQUIRED windows_package
                       ENVIRONMENT "MORVESSA_EMULATOR=${MORVESSA_WINE}")

  add_test(NAME package_winres COMMAND tst_winres)
  set_tests_properties(package_winres PROPERTIES FIXTURES_REQUIRED windows_package
      TIMEOUT ${MORVESSA_QUICK_TEST_TIMEOUT} ENVIRONMENT
      "${MORVESSA_TEST_ENVIRONMENT};MORVESSA_RESOURCES_FILE=${morvessa_path_prefix}${packaged_exe}")
endif()
