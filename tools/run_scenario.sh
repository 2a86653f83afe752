#!/usr/bin/env bash
# run_scenario.sh GAME SCRIPT: plays a scenario on an empty data folder. Screenshots land in scenarios/NAME/ beside GAME.
# A first line "# options: ..." adds options; a *.window.script gets a real window, on a display of its own.
set -euo pipefail
if [[ $# -ne 2 || $1 == -h || $1 == --help ]]; then
    echo "usage: tools/run_scenario.sh GAME SCRIPT, such as build/dev/tessoran tests/scenarios/options.script" >&2
    exit 2
fi
if [[ ! -x $1 ]]; then
    echo "tools/run_scenario.sh: there is no game $1; the dev build makes one: cmake --preset dev && ninja -C build/dev tessoran" >&2
    exit 2
fi
if [[ ! -f $2 ]]; then
    echo "tools/run_scenario.sh: there is no script $2" >&2
    exit 2
fi
game=$(realpath "$1")
script=$(realpath "$2")

scratch=$(dirname "$game")/scenarios/$(basename "$script" .script)
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"

read -ra options <<<"$(sed -n '1s/^# options://p' "$script")"
command=("$game" --seed 1 --data-dir "$scratch/player" --script "$script" "${options[@]}")
if [[ $script == *.window.script ]]; then
    SDL_AUDIODRIVER=dummy exec xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' "${command[@]}"
fi
exec "${command[@]}" --headless
