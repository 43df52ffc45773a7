#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need (imagemagick: the live checks capture
# the screen with its import). Idempotent: apt runs only when something is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkgconf juce-modules-source libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-14-dev lld clang-format-14 python3 lv2-dev sordi
          xvfb xauth libx11-6 libxtst6 imagemagick)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
