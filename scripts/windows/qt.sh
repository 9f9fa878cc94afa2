#!/usr/bin/env bash
# Builds Qt for Windows once, from Debian's own qt6-base source package, with
# Debian's MinGW-w64 toolchain, and prints where it is installed.
#
# The result lives in a cache folder outside the checkout, keyed on the source
# version, the configure options, the toolchain and the host Qt whose tools it
# uses, so every later run, and every clone on this machine, reuses it. Qt's
# installed CMake files name the toolchain file by its absolute path, so the
# toolchain file is copied into the cache entry and the entry never moves.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The host Qt (qt6-base-dev) must be the same Qt version: its tools (moc, rcc,
# uic) build the Windows Qt and the program.
readonly source_version=6.4.2+dfsg-10
readonly -A source_sha256=(
  [qt6-base_6.4.2+dfsg-10.dsc]=1b4b5c8610a553d4211fa81e268b1a3b0a6339ae5444fdb7e60d7616da651970
  [qt6-base_6.4.2+dfsg.orig.tar.xz]=4f14b89a9463a540fd84a6718b8519a2297119b454ef547721015a9e9019ae9e
  [qt6-base_6.4.2+dfsg-10.debian.tar.xz]=d1a2621b1acb1606db7274ccdb96654564cea04af836c5b86da94e150714d16c
)

# Only what the program and its tests link: Core, Gui, Widgets, Test, the
# Windows and offscreen platforms, the JPEG and ICO image readers. Third-party
# libraries are Qt's bundled copies, as MinGW has none of its own. Debian's
# repacked source lacks 3rdparty/wintab, hence no tablet events.
readonly configure_options=(
  -release -shared -nomake examples -nomake tests
  -no-opengl -no-dbus -no-feature-vulkan -no-feature-sql -no-feature-network
  -no-feature-xml -no-feature-concurrent -no-feature-printsupport
  -no-feature-tabletevent
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype
)

# Absolute: the steps below run in other folders.
cache_root=$(realpath -m -- "${MORVESSA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/morvessa}")
key=$({
  echo "$source_version"
  printf '%s\n' "${configure_options[@]}"
  x86_64-w64-mingw32-g++-posix --version | head -n 1
  dpkg-query -W g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev qt6-base-dev
  cat "$here/toolchain.cmake"
} | sha256sum | cut -c1-16)
entry=$cache_root/qt-$source_version-mingw-$key
prefix=$entry/qt

mkdir -p "$cache_root"
exec 9>"$entry.lock"
flock 9 # one build at a time; a second caller waits, then reuses it
if [ -f "$entry/complete" ]; then
  echo "$prefix"
  exit 0
fi

rm -rf "$entry"
mkdir -p "$entry/work/lists/partial"
cp "$here/toolchain.cmake" "$entry/toolchain.cmake"
work=$entry/work
log=$entry/build.log

# Debian's source, through apt with a sources list of our own: the system's
# apt configuration is left as it is. apt checks the files against Debian's
# signed index; the pinned hashes check that it is this very version.
cat >"$work/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_private=(-o "Dir::Etc::SourceList=$work/sources.list" -o Dir::Etc::SourceParts=-
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
echo "Fetching Debian's qt6-base $source_version source" >&2
(cd "$work" && apt-get "${apt_private[@]}" update -q >>"$log" 2>&1 \
  && apt-get "${apt_private[@]}" source --download-only "qt6-base=$source_version" >>"$log" 2>&1) \
  || { tail -n 20 "$log" >&2; exit 1; }
for file in "${!source_sha256[@]}"; do
  echo "${source_sha256[$file]}  $work/$file" | sha256sum --check --quiet - >&2
done
# Extracting applies Debian's own patches (debian/patches/series).
dpkg-source -x "$work/qt6-base_$source_version.dsc" "$work/src" >>"$log" 2>&1

echo "Building Qt for Windows in $entry: first run only, about 18 minutes on 8 cores," \
     "over an hour on 2 (log: $log)" >&2
mkdir -p "$work/build"
(cd "$work/build" && "$work/src/configure" -prefix "$prefix" "${configure_options[@]}" \
   -qt-host-path /usr -- \
   -DCMAKE_TOOLCHAIN_FILE="$entry/toolchain.cmake" \
   -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >>"$log" 2>&1 \
 && cmake --build . --parallel "$(nproc)" >>"$log" 2>&1 \
 && cmake --install . >>"$log" 2>&1) \
  || { tail -n 40 "$log" >&2; exit 1; }
rm -rf "$work"
touch "$entry/complete"
echo "$prefix"
