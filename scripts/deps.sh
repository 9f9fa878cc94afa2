# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh, test.sh and windows.sh; "$@" names extra packages.
deps_install() {
  local wanted=(cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
                libgl-dev fonts-nanum "$@")
  local missing=()
  local pkg
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
      || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The Windows build: MinGW-w64 with posix threads (which Qt needs), and what
# building Qt from Debian's source package takes.
deps_install_windows_build() {
  deps_install g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools \
    ninja-build dpkg-dev xz-utils "$@"
}
