# The help window and the "도움말" button.
morvessa_add_test(tst_helpwindow SOURCES tst_helpwindow.cpp LIBS calculator)

# The real executable on a private X server: the process ends with its last
# window, whichever of the two that is. The helper closes a window as a
# window manager does, which no stock tool does without one. It is an X
# program of the build machine, so a cross build takes it from a native build
# (MORVESSA_HOST_XCLOSE).
set(help_lifetime_scenarios no-help calculator-first help-first)
set(MORVESSA_HOST_XCLOSE "" CACHE FILEPATH "help_xclose of a native build, for cross builds")
if(CMAKE_CROSSCOMPILING)
  set(xclose "${MORVESSA_HOST_XCLOSE}")
else()
  find_package(X11)
  if(X11_FOUND)
    add_executable(help_xclose xclose.cpp)
    target_link_libraries(help_xclose PRIVATE X11::X11)
    set(xclose $<TARGET_FILE:help_xclose>)
  endif()
endif()
if(xclose)
  foreach(scenario IN LISTS help_lifetime_scenarios)
    morvessa_add_window_test(help_lifetime_${scenario} lifetime.sh
                             $<TARGET_FILE:morvessa> ${xclose} ${scenario})
  endforeach()
else()
  # Fails rather than skips: without the helper nothing checks the lifetime.
  add_test(NAME help_lifetime
           COMMAND sh -c "echo 'no X close helper: the X11 headers are missing (Debian package libx11-dev), or a cross build lacks MORVESSA_HOST_XCLOSE'; exit 1")
  set_tests_properties(help_lifetime PROPERTIES TIMEOUT ${MORVESSA_QUICK_TEST_TIMEOUT})
endif()
