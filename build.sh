#!/usr/bin/env bash
# One entry point for developers and CI.
#   ./build.sh run       install what is missing, build, run vq10 on the quick-start example
#   ./build.sh test      install what is missing, build, run every test
#   ./build.sh sanitize  the tests again under AddressSanitizer and UBSan
#   ./build.sh session [events] [shards]  the random session of user events in the window
#                        program over the sanitizer build: events (10000) split over shards
#                        (16) of seeds VQ10_SESSION_SEED + 1, + 2, ... run side by side
#   ./build.sh bench     build and run the benchmarks
#   ./build.sh fuzz [s]  build the fuzz targets with clang and run each for s seconds (60)
#   ./build.sh campaign [s]  every fuzz target at once for s seconds on all cores; the inputs
#                        that add coverage join fuzz/corpus/ and a table of the run is printed
# VQ10_JOBS caps the build's parallel jobs (and the fuzz targets run at once);
# by default every core is used.
set -euo pipefail
cd "$(dirname "$0")"

jobs=${VQ10_JOBS:-$(nproc 2>/dev/null || echo 4)}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

configure() { # folder, extra cmake arguments...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}

# The sanitizers' options for every sanitized run. The suppressions name the libraries' own lifelong caches
# (fontconfig, the window toolkit); their count is not printed, so a program's error output under test stays its own.
sanitizer_env=(ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan-suppressions.txt":print_suppressions=0)

what=${1:-test}
bash scripts/setup.sh "$what"

case "$what" in
  run)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs" --target vq10
    # The example's script writes beside itself: it runs on a copy.
    out=build/quickstart
    rm -rf "$out"
    mkdir -p "$out"
    cp examples/quickstart/* "$out"/
    ./build/vq10 -randoff "$out/quickstart.xml"
    echo
    scripts/show-quickstart "$out"
    echo
    echo "The quick-start files went to $PWD/$out:"
    ls -1 "$out"
    ;;
  test)
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs"
    # A test that fails is run once more, its first output kept in the log: the
    # window programs' Cancel tests press Cancel at a stage of a computation, which
    # a busy machine can hurry past.
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build -j "$jobs" --output-on-failure \
      --repeat until-pass:2
    ;;
  sanitize)
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DVQ10_SANITIZE=ON -DVQ10_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    env "${sanitizer_env[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-asan -j "$jobs" \
      --output-on-failure --repeat until-pass:2
    ;;
  session)
    events=${2:-10000}
    shards=${3:-16}
    base=${VQ10_SESSION_SEED:-$(date +%s)}
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DVQ10_SANITIZE=ON -DVQ10_BENCH=OFF
    cmake --build build-asan -j "$jobs" --target session_tests
    logs=build-asan/session
    rm -rf "$logs"
    mkdir -p "$logs"
    each=$(((events + shards - 1) / shards))
    echo "random session: $events events in $shards shards of $each, seeds $((base + 1)) to $((base + shards))"
    # Each shard on a display of its own, with the window tests' environment; its output in its log.
    export SESSION_EACH=$each SESSION_BASE=$base SESSION_LOGS=$logs
    seq 1 "$shards" | xargs -P "$jobs" -I{} env "${sanitizer_env[@]}" VQ10_TESTING=1 GDK_BACKEND=x11 GDK_SCALE=1 \
      NO_AT_BRIDGE=1 GTK_OVERLAY_SCROLLING=0 GSETTINGS_BACKEND=memory bash -c \
      'VQ10_SESSION_SEED=$((SESSION_BASE + {})) VQ10_SESSION_EVENTS=$SESSION_EACH \
         xvfb-run -a -s "-screen 0 1280x1024x24" build-asan/session_tests --gtest_filter="RandomSession.*" >"$SESSION_LOGS/shard-{}.log" 2>&1;
       echo $? >"$SESSION_LOGS/shard-{}.status"' || true
    failed=0
    for shard in $(seq 1 "$shards"); do
      status=$(cat "$logs/shard-$shard.status" 2>/dev/null || echo "?")
      summary=$(grep -h "events per second" "$logs/shard-$shard.log" | tail -1 || true)
      if [[ $status == 0 ]]; then
        echo "shard $shard ok: ${summary:-no summary}"
      else
        failed=$((failed + 1))
        echo "shard $shard FAILED (status $status, seed $((base + shard))): see $logs/shard-$shard.log"
      fi
    done
    ((failed == 0))
    ;;
  bench)
    configure build-bench -DCMAKE_BUILD_TYPE=Release
    cmake --build build-bench -j "$jobs" --target vq10_bench
    ./build-bench/bench/vq10_bench
    ;;
  fuzz | campaign)
    seconds=${2:-60}
    configure build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DVQ10_FUZZ=ON -DVQ10_TESTS=OFF -DVQ10_BENCH=OFF
    cmake --build build-fuzz -j "$jobs" --target vq10_fuzz
    if [[ $what == fuzz ]]; then
      scripts/run-fuzz check "$seconds" "$jobs"
    else
      scripts/run-fuzz campaign "$seconds" "$jobs"
    fi
    ;;
  *)
    echo "usage: $0 run|test|sanitize|session|bench|fuzz|campaign [seconds]" >&2
    exit 2
    ;;
esac
