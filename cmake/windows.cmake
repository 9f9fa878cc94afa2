# The Windows build, cross-compiled with MinGW-w64 against a Qt built for
# Windows (scripts/windows/qt.sh; windows.sh and test.sh drive it).
#
# What the executable needs beside it: the Qt libraries and plugins it loads,
# and MinGW's C++ runtime. `cmake --install` puts them in the install folder,
# which windows.sh packs into the zip a player unpacks.
#
# For the tests, every Windows program runs under Wine: CMake's cross-compiling
# emulator is a small generated wrapper (wine-run) that finds the same
# libraries where they lie in the build.

set(MORVESSA_RUNTIME_DLLS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
set(morvessa_runtime_paths "")
foreach(dll IN LISTS MORVESSA_RUNTIME_DLLS)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  cmake_path(NORMAL_PATH path)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
  endif()
  list(APPEND morvessa_runtime_paths "${path}")
endforeach()

# Installs the files the Windows program loads into `destination`, the
# folder of the executable: Qt's libraries, the platform plugin, the image
# readers of its pictures and icon, the native widget style.
function(morvessa_install_windows_runtime destination)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets
          RUNTIME DESTINATION "${destination}")
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
          LIBRARY DESTINATION "${destination}/platforms")
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QJpegPlugin Qt6::QICOPlugin
          LIBRARY DESTINATION "${destination}/imageformats")
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
          LIBRARY DESTINATION "${destination}/styles")
  install(FILES ${morvessa_runtime_paths} DESTINATION "${destination}")
endfunction()

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(MORVESSA_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  find_program(MORVESSA_WINE NAMES wine64 wine)
  if(NOT MORVESSA_WINE)
    message(WARNING "wine64 not found (Debian package wine64): the Windows tests cannot run")
  else()
    get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
    cmake_path(GET qt_core_dll PARENT_PATH qt_bin_dir)
    set(wine_path "${qt_bin_dir}")
    foreach(path IN LISTS morvessa_runtime_paths)
      cmake_path(GET path PARENT_PATH dir)
      list(APPEND wine_path "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES wine_path)
    list(TRANSFORM wine_path PREPEND "Z:")
    list(JOIN wine_path ";" MORVESSA_WINE_PATH)
    set(MORVESSA_QT_PLUGIN_PATH "Z:${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                   GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  endif()
endif()
