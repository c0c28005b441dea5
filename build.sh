#!/usr/bin/env bash
# One entry point for developers and CI.
#   ./build.sh run       install what is missing, build, run vq10 on the quick-start example
#   ./build.sh test      install what is missing, build, run every test
#   ./build.sh sanitize  the tests again under AddressSanitizer and UBSan
#   ./build.sh bench     build and run the benchmarks
#   ./build.sh fuzz [s]  build the fuzz targets with clang and run each for s seconds (60)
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
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build -j "$jobs" --output-on-failure
    ;;
  sanitize)
    configure build-asan -DCMAKE_BUILD_TYPE=Debug -DVQ10_SANITIZE=ON -DVQ10_BENCH=OFF
    cmake --build build-asan -j "$jobs"
    # The suppressions name the libraries' own lifelong caches (fontconfig, the window toolkit);
    # their count is not printed, so a program's error output under test stays its own.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      LSAN_OPTIONS=suppressions="$PWD/scripts/lsan-suppressions.txt":print_suppressions=0 \
      xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build-asan -j "$jobs" --output-on-failure
    ;;
  bench)
    configure build-bench -DCMAKE_BUILD_TYPE=Release
    cmake --build build-bench -j "$jobs" --target vq10_bench
    ./build-bench/bench/vq10_bench
    ;;
  fuzz)
    seconds=${2:-60}
    configure build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DVQ10_FUZZ=ON -DVQ10_TESTS=OFF -DVQ10_BENCH=OFF
    cmake --build build-fuzz -j "$jobs" --target vq10_fuzz
    # Each target runs in a folder of its own (build-fuzz/runs/<name>) on a
    # copy of its seed corpus, one core each, as many at once as there are
    # jobs; the inputs a reader turns into files (a script's log, say) land
    # there. A crash, a leak, an input taking more than 30 s or an allocation
    # beyond 2 GB fails the run and leaves the input in that folder.
    root=$PWD
    names=()
    for target in build-fuzz/fuzz/fuzz_*; do
      [[ -x $target ]] || continue
      while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
      name=${target##*/fuzz_}
      names+=("$name")
      work=build-fuzz/runs/$name
      rm -rf "$work"
      mkdir -p "$work/corpus" "$work/config"
      if [[ -d fuzz/corpus/$name ]]; then cp fuzz/corpus/"$name"/* "$work/corpus/"; fi
      # An input counts as hung after 30 s: every input of the corpora runs
      # in well under a second, and a loaded machine once stalled one for
      # more than 10 s in the file system.
      (
        cd "$work"
        status=0
        XDG_CONFIG_HOME=$PWD/config \
          ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
          LSAN_OPTIONS=suppressions="$root/scripts/lsan-suppressions.txt" \
          "$root/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
          -artifact_prefix="$PWD/" corpus >fuzz.log 2>&1 || status=$?
        echo "$status" >status
      ) &
    done
    wait
    if ((${#names[@]} == 0)); then
      echo "fuzz: no fuzz target was built" >&2
      exit 1
    fi
    failed=0
    for name in "${names[@]}"; do
      work=build-fuzz/runs/$name
      executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -1 || true)
      coverage=$(grep -o 'cov: [0-9]*' "$work/fuzz.log" | tail -1 || true)
      # A run counts only when libFuzzer ended it of its own accord, status 0
      # and its final statistics printed.
      if [[ -f $work/status && $(cat "$work/status") == 0 && -n $executions ]]; then
        echo "fuzz_$name: ok, ${executions:-?} executions, ${coverage:-cov: ?}"
      else
        failed=1
        echo "fuzz_$name: FAILED after ${executions:-?} executions, ${coverage:-cov: ?}; log $work/fuzz.log"
        grep -h -E 'ERROR: |Test unit written to' "$work/fuzz.log" | sed 's/^/  /' || true
      fi
    done
    exit "$failed"
    ;;
  *)
    echo "usage: $0 run|test|sanitize|bench|fuzz [seconds]" >&2
    exit 2
    ;;
esac
