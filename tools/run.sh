#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it beside its help page.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset default
cmake --build --preset default
cd build
exec ./sortelia
