#!/usr/bin/env bash
# soak.sh GAME START LAYOUT [COUNT] [SEED]: the long soak of random inputs, run by hand on the check preset.
#   START   new: a new player, from an empty data folder, from the first story before the first battle;
#           war: the alliance war's scenario first, which leaves a player past the war, at its prizes.
#   LAYOUT  portrait, or landscape (--device desktop).
#   COUNT   the monkey's inputs (20000 by default); SEED its seed (1 by default).
# GAME must be a build under the repository, where it finds its data. The script and the log land in soak/ beside GAME,
# the data folder in scenarios/soak_START_LAYOUT_SEED/, so that runs of other seeds can go at once; the log's last line
# gives the result and the seconds taken.
set -euo pipefail
if [[ $# -lt 3 ]]; then
    sed -n '2,9s/^# \{0,1\}//p' "$0" >&2
    exit 2
fi
game=$(realpath "$1")
start=$2
layout=$3
count=${4:-20000}
seed=${5:-1}
root=$(cd "$(dirname "$0")/.." && pwd)

case $layout in
portrait) options="" suffix="" ;;
landscape) options="--device desktop" suffix="_landscape" ;;
*)
    echo "soak.sh: the layout is portrait or landscape, not '$layout'" >&2
    exit 2
    ;;
esac

name=soak_${start}_${layout}_${seed}
mkdir -p "$(dirname "$game")/soak"
script=$(dirname "$game")/soak/$name.script
{
    echo "# options: $options"
    case $start in
    new) echo "wait-state GameScreens PreBattleDialogue" ;;
    war) grep -v '^# options:' "$root/tests/scenarios/war$suffix.script" ;;
    *)
        echo "soak.sh: the start is new or war, not '$start'" >&2
        exit 2
        ;;
    esac
    echo "monkey $count $seed"
} >"$script"

log=$(dirname "$game")/soak/$name.log
began=$(date +%s)
set +e
"$root/tools/run_scenario.sh" "$game" "$script" >"$log" 2>&1
status=$?
set -e
echo "soak $name: $game, $count inputs, seed $seed: exit $status after $(($(date +%s) - began)) s" | tee -a "$log"
exit $status
