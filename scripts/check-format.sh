#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format makes of it. The
# formatter is the Debian package's (scripts/install-deps.sh installs it): another version may
# format the same file differently.
#
# With --fix, formats the files instead.
set -euo pipefail

cd "$(dirname "$0")/.."

if ! clang-format --version | grep -q "^Debian clang-format version"; then
    echo "check-format: $(command -v clang-format) is not the Debian package's clang-format" >&2
    exit 1
fi

mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.cc')

if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi

if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "check-format: the files above are not formatted; run scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
