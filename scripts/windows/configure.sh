#!/usr/bin/env bash
# Configures a build folder of the Windows program, with Ninja, against the
# Qt for Windows that qt.sh gives (built on first use).
#
# CMake keeps the toolchain and the Qt a folder was first configured with,
# whatever CMAKE_TOOLCHAIN_FILE says later, so a folder made with another Qt
# for Windows (qt.sh's cache key changed: a new MinGW or host Qt) is
# configured afresh.
#
# Usage: configure.sh BUILD_DIR [CMAKE_ARGS...]
set -euo pipefail
here=$(dirname "$0")
build=$1
shift
qt=$("$here/qt.sh")
toolchain=$qt/lib/cmake/Qt6/qt.toolchain.cmake
fresh=()
if [ -f "$build/CMakeCache.txt" ]; then
  made_with=$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")
  if [ "$made_with" != "$qt/lib/cmake/Qt6" ]; then
    echo "$build was made with another Qt for Windows (${made_with:-none}): configuring it afresh" >&2
    fresh=(--fresh)
  fi
fi
cmake "${fresh[@]}" -S "$here/../.." -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "$@" >/dev/null
