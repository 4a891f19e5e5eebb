# Sourced by scripts/test, scripts/soak and scripts/fuzz (with $root set): the AddressSanitizer and
# UndefinedBehaviorSanitizer tree, its cmake arguments and the sanitizers' options. The tree holds the
# tests, the soak and the fuzz targets in their replay form.
sanitizer_dir=build/test-sanitize
sanitizer_args=(-DVYR_BUILD_TESTS=ON -DVYR_SANITIZE=ON -DVYR_SHARED_LIBS=ON -DVYR_BUILD_FUZZ=ON)
# The leak checker's tracking of dynamic TLS misreads the blocks of libraries loaded later (Mesa's
# drivers) on this glibc and scans a bogus range: the checker itself crashes at exit, now and then.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/support/leak_suppressions.txt}

# sanitizer_build <target...>: configures the tree and builds only the targets named.
sanitizer_build() {
  "$root/scripts/setup"
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
  # VYR_WERROR=ON fails the build on any warning in the project's own code, as in scripts/build.
  local werror=()
  [[ -n "${VYR_WERROR:-}" ]] && werror=("-DVYR_WERROR=$VYR_WERROR")
  cmake -S "$root" -B "$root/$sanitizer_dir" -G Ninja "${sanitizer_args[@]}" ${werror[@]+"${werror[@]}"} >/dev/null
  cmake --build "$root/$sanitizer_dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$@"
}
