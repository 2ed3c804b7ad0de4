#!/usr/bin/env bash
# Installs the dependencies, configures the build folder and builds the given targets
# (everything when none are given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# A new build folder uses Ninja; one made earlier keeps the generator it was made with.
generator=()
[ -f build/CMakeCache.txt ] || generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
