#!/usr/bin/env bash
# Installs the dependencies, builds the programs and starts the finance book.
# Extra arguments go to the program (for example --home DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh project timer
exec build/bin/project "$@"
