#!/usr/bin/env bash
# The sources follow the project's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "every source file follows .clang-format"
