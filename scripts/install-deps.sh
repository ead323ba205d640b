#!/usr/bin/env bash
# Installs, from Debian packages only, what the build, the tests, the benchmarks and the fuzz
# targets need. Does nothing (and says nothing) when every package is present already.
#
# As root it installs what is missing; otherwise it uses sudo when there is one, and without
# sudo it lists the missing packages and fails, so that nothing half-installed is left behind.
set -euo pipefail

packages=(
    g++
    clang
    clang-14
    libclang-rt-14-dev
    cmake
    make
    libboost1.81-dev
    libboost-json1.81-dev
    libpugixml-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    clang-format
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [[ "$status" != "installed" ]]; then
        missing+=("$package")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
    echo "install-deps: run as root (or install them): apt-get install ${missing[*]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
