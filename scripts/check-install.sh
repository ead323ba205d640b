#!/usr/bin/env bash
# Installs the configured build folder ($1, default build) into a temporary prefix, then builds and
# runs examples/consumer against that prefix alone: the installed CMake package must be complete.
set -euo pipefail

cd "$(dirname "$0")/.."
build="${1:-build}"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/vantor-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix/usr" >/dev/null
cmake -S examples/consumer -B "$prefix/consumer" -G "Unix Makefiles" --log-level=WARNING \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefix/usr" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
cmake --build "$prefix/consumer" -j "${JOBS:-$(nproc)}"
"$prefix/consumer/vantor-filter-consumer"
echo "check-install: the installed package builds and runs a consumer"
