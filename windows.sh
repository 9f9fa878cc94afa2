#!/usr/bin/env bash
# Builds the Windows program and packs it for players: a zip with one folder,
# "Morvessa Vol. <version>", holding the executable and the libraries it
# loads. Unpack it anywhere on Windows and start the .exe.
#
# The first run builds Qt for Windows from Debian's source package and keeps
# it in a cache folder (scripts/windows/qt.sh); later runs reuse it.
set -euo pipefail
# A cache folder given relative to where the command was started.
[ -z "${MORVESSA_CACHE:-}" ] || export MORVESSA_CACHE=$(realpath -m -- "$MORVESSA_CACHE")
cd "$(dirname "$0")"
# Progress on stderr; stdout gets the zip's path alone, for scripts.
exec 3>&1 1>&2
. scripts/deps.sh
deps_install_windows_build

build=build-windows
scripts/windows/configure.sh "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target morvessa

name=$(sed -n 's/^MORVESSA_LONG_NAME:INTERNAL=//p' "$build/CMakeCache.txt")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage=$build/package
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/$name" >/dev/null
# Debug symbols stay out of the package (the Qt libraries carry theirs too).
find "$stage" -name '*.exe' -o -name '*.dll' | xargs -d '\n' x86_64-w64-mingw32-strip --strip-unneeded
zip=$PWD/$build/Morvessa-$version-windows.zip
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip -- "$name")
echo "Windows package: $zip"
echo "$zip" >&3
