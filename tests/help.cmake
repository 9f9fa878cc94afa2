# The help window and the "도움말" button.
morvessa_add_test(tst_helpwindow SOURCES tst_helpwindow.cpp LIBS calculator)

# The real executable on a private X server: the process ends with its last
# window, whichever of the two that is. The helper closes a window as a
# window manager does, which no stock tool does without one.
find_package(X11)
set(help_lifetime_scenarios no-help calculator-first help-first)
if(X11_FOUND)
  add_executable(help_xclose xclose.cpp)
  target_link_libraries(help_xclose PRIVATE X11::X11)
  foreach(scenario IN LISTS help_lifetime_scenarios)
    add_test(NAME help_lifetime_${scenario}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lifetime.sh
                     $<TARGET_FILE:morvessa> $<TARGET_FILE:help_xclose> ${scenario})
    set_tests_properties(help_lifetime_${scenario} PROPERTIES TIMEOUT 120 RESOURCE_LOCK x_server)
  endforeach()
else()
  # Fails rather than skips: without the helper nothing checks the lifetime.
  add_test(NAME help_lifetime
           COMMAND sh -c "echo 'the X11 headers are missing (Debian package libx11-dev)'; exit 1")
endif()
