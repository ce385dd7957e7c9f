#!/usr/bin/env bash
# Installs what is missing, builds the benchmark on the Release build and runs it: a preview of
# -10000000 to 9999, four tickets a row (other limits may follow as two arguments).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset bench
cmake --build --preset bench
exec build-bench/benchmarks/preview_build "$@"
