#!/usr/bin/env bash
# Builds the program and runs every test.
set -euo pipefail
# A cache folder given relative to where the command was started.
[ -z "${MORVESSA_CACHE:-}" ] || export MORVESSA_CACHE=$(realpath -m -- "$MORVESSA_CACHE")
cd "$(dirname "$0")"
. scripts/deps.sh
deps_install xvfb xauth x11-utils binutils-mingw-w64-x86-64 cpp xdotool libx11-dev \
  clang libclang-rt-14-dev
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

# The computation's tests once more with FMA code generation, where the CPU
# has it: with contraction off, every value must stay what separate roundings
# give (tst_healing checks inputs that fusing would change).
if grep -qw fma /proc/cpuinfo; then
  cmake -S . -B build-fma -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-mfma >/dev/null
  cmake --build build-fma --parallel "$jobs" --target tst_healing tst_conversions
  ctest --test-dir build-fma --output-on-failure -R '^tst_(healing|conversions)$'
fi

# libFuzzer on box texts and key codes, from the seeds in tests/fuzz/corpus;
# its new inputs stay in build-fuzz/corpus (README, "Fuzzing").
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DMORVESSA_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target fuzz_captions
mkdir -p build-fuzz/corpus
if ! build-fuzz/tests/fuzz/fuzz_captions -runs=200000 -max_total_time=300 \
     -artifact_prefix=build-fuzz/ build-fuzz/corpus tests/fuzz/corpus >build-fuzz/fuzz.log 2>&1; then
  tail -n 60 build-fuzz/fuzz.log # the finding, its stack and the crash-* input file
  exit 1
fi
tail -n 1 build-fuzz/fuzz.log

# The same tests with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer: any finding ends its test program with an error.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMORVESSA_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

# The Windows build (README, "Windows"), under Wine: the package a player
# unpacks, made as windows.sh makes it, then the test configuration, which
# carries the results probe, with every test that applies to Windows and
# those of the package itself. The first run builds Qt for Windows (an hour
# on 2 cores); later runs take it from the cache.
deps_install_windows_build wine64 xvfb xdotool x11-utils
package=$(./windows.sh)
scripts/windows/configure.sh build-windows-test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMORVESSA_TEST_PROBE=ON -DMORVESSA_HOST_XCLOSE="$PWD/build/tests/help_xclose" \
  -DMORVESSA_WINDOWS_PACKAGE="$package"
cmake --build build-windows-test --parallel "$jobs"
# One test at a time: the Windows programs share one Wine session, and under
# the load of parallel tests Wine once killed a program as it ended (status
# 137) where it ends cleanly alone.
scripts/windows/with-wine.sh build-windows-test/wine \
  ctest --test-dir build-windows-test --output-on-failure
