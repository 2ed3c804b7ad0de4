#!/usr/bin/env bash
# Installs the dependencies, builds the programs and starts the finance book.
# Extra arguments go to the program (for example --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target project timer
exec build/bin/project "$@"
