#!/usr/bin/env bash
# Builds the game and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target Wrenfield
exec ./build/bin/Wrenfield "$@"
