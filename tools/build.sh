#!/usr/bin/env bash
# Configures (once) and builds into build/; the program and its application folder land in build/app/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if ! cmake --build build; then
  # After new source files arrive, Qt's generated moc files can be stale in an old build
  # folder; they are regenerated from scratch once before giving up.
  echo "Build failed; regenerating Qt's generated files and trying once more."
  rm -rf build/*_autogen build/*/*_autogen
  cmake --build build
fi
