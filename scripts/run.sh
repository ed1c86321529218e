#!/usr/bin/env bash
# Installs, builds, stages the program folder and starts Quorvalen on its own data folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/program/quorvalen "$@"
