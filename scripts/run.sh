#!/usr/bin/env bash
# Builds the Release plug-in, installs the VST3 and LV2 bundles to ~/.vst3 and ~/.lv2,
# and starts the standalone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRELVO_BUILD_TESTS=OFF -DTRELVO_COPY_AFTER_BUILD=ON
cmake --build build/release --parallel "$(nproc)" --target Trelvo_VST3 Trelvo_LV2 Trelvo_Standalone
exec build/release/Trelvo_artefacts/Release/Standalone/Trelvo
