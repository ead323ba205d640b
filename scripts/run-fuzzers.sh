#!/usr/bin/env bash
# Runs every libFuzzer target in a fuzz build's output folder for a fixed time each.
#
#   run-fuzzers.sh <folder of fuzz executables> <seconds per target> [libFuzzer flags...]
#
# A target named T starts from its seed corpus fuzz/corpus/T/ when there is one. New inputs go
# to a working corpus inside the build folder (the seeds in the source tree stay as they are),
# crash inputs and logs beside it. Fails when any target reports a crash, a leak, a timeout or
# a sanitizer error.
set -euo pipefail

folder=$1
seconds=$2
shift 2
extra=("$@")
root=$(cd "$(dirname "$0")/.." && pwd)

targets=()
if [[ -d "$folder" ]]; then
    while IFS= read -r target; do
        targets+=("$target")
    done < <(find "$folder" -maxdepth 1 -type f -perm -u+x | sort)
fi
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "make fuzz: there are no fuzz targets yet; nothing to run."
    exit 0
fi

failed=()
for target in "${targets[@]}"; do
    name=$(basename "$target")
    work="$folder/work/$name"
    mkdir -p "$work/corpus" "$work/artifacts"
    log="$work/fuzz.log"
    args=(-max_total_time="$seconds" -artifact_prefix="$work/artifacts/" "${extra[@]}"
          "$work/corpus")
    seeds="$root/fuzz/corpus/$name"
    if [[ -d "$seeds" ]]; then
        args+=("$seeds")
    fi
    echo "fuzz: $name for ${seconds}s"
    status=0
    "$target" "${args[@]}" >"$log" 2>&1 || status=$?
    if [[ $status -ne 0 ]] ||
        grep -Eq 'SUMMARY: [A-Za-z]+Sanitizer|runtime error:|==ERROR:' "$log"; then
        echo "fuzz: $name FAILED (exit $status); log: $log" >&2
        tail -n 40 "$log" >&2
        failed+=("$name")
    else
        grep -E '^Done [0-9]+ runs' "$log" | sed "s/^/fuzz: $name: /" || true
    fi
done

if [[ ${#failed[@]} -ne 0 ]]; then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran clean"
