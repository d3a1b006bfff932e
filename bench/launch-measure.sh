#!/usr/bin/env bash
# How long a desktop program takes from its start to its first frame with
# content, and how much memory it then holds: each run under an Xvfb of its
# own, polled every 20 ms. A frame has content when it shows at least 8
# colours (a window still blank or filled with one colour shows one or two).
#
# usage: bench/launch-measure.sh [--runs N] [--warmup N] [--title REGEX] [--shot FILE] -- COMMAND ARGS...
#   --runs N       measured runs (default 5); --warmup N runs before them, not counted (default 0)
#   --title REGEX  the top-level window to watch (default: any larger than 100 x 100)
#   --shot FILE    the first content frame of the first measured run, as PNG
#
# One line a run, then "SUMMARY ok=K/N launch_to_content_ms MIN/MEDIAN/MAX rss_mib MEDIAN",
# the resident memory summed over the program's session 3 s after its first
# content frame. Needs Xvfb, xwininfo, xwd and ImageMagick (install-deps.sh --bench).
set -uo pipefail

runs=5 warmup=0 title="" shot=""
while (($#)); do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --title) title=$2; shift 2 ;;
    --shot) shot=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "launch-measure: unknown option $1 (the command goes after --)" >&2; exit 2 ;;
    esac
done
(($#)) || { sed -n '8,11p' "$0" >&2; exit 2; }
for tool in Xvfb xwininfo xwd convert setsid; do
    command -v "$tool" >/dev/null || { echo "launch-measure: $tool is missing" >&2; exit 2; }
done

tmp=$(mktemp -d)
xvfb="" app=""
stop() { # the program's whole session, then its Xvfb
    [[ -n $app ]] && { pkill -KILL -s "$app" 2>/dev/null; wait "$app" 2>/dev/null; app=""; }
    [[ -n $xvfb ]] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; xvfb=""; }
}
trap 'stop; rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM

micros() { echo $((${EPOCHREALTIME/./})); }

start_xvfb() { # sets DISPLAY; Xvfb picks a free display itself
    : >"$tmp/display"
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$tmp/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do
        [[ -s $tmp/display ]] && { export DISPLAY=":$(tr -dc 0-9 <"$tmp/display")"; return 0; }
        sleep 0.025
    done
    return 1
}

window() { # the id of the watched top-level window once it is viewable
    xwininfo -root -children 2>/dev/null | while read -r id name; do
        [[ $id == 0x* ]] || continue
        if [[ -n $title ]]; then
            [[ $name =~ ^\"([^\"]*)\" && ${BASH_REMATCH[1]} =~ $title ]] || continue
        else
            [[ $name =~ ([0-9]+)x([0-9]+)[+-] ]] && ((BASH_REMATCH[1] > 100 && BASH_REMATCH[2] > 100)) || continue
        fi
        xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable" && { echo "$id"; return; }
    done
}

# One run, into `ms` and `mib`; false when no content came within 60 s.
run_once() {
    local first=$1 start id="" taken colours deadline kib
    start_xvfb || return 1
    start=$(micros)
    deadline=$((start + 60000000))
    setsid "${command[@]}" >/dev/null 2>&1 </dev/null &
    app=$!
    while (($(micros) < deadline)); do
        [[ -z $id ]] && id=$(window)
        if [[ -n $id ]]; then
            taken=$(micros)
            if xwd -silent -id "$id" -out "$tmp/frame.xwd" 2>/dev/null; then
                colours=$(convert "xwd:$tmp/frame.xwd" -format '%k' info: 2>/dev/null || echo 0)
                if ((colours >= 8)); then
                    [[ $first == 1 && -n $shot ]] && convert "xwd:$tmp/frame.xwd" "png:$shot"
                    sleep 3
                    kib=$(ps -s "$app" -o rss= | awk '{ s += $1 } END { print s + 0 }')
                    ms=$(((taken - start) / 1000))
                    mib=$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')
                    stop
                    return 0
                fi
            else
                id=""
            fi
        fi
        sleep 0.02
    done
    stop
    return 1
}

command=("$@")
times=() memory=()
for ((r = 1; r <= warmup + runs; r++)); do
    label=$((r <= warmup ? 0 : r - warmup))
    if run_once "$label"; then
        echo "run $r$( ((label == 0)) && echo ' (warm-up)'): launch_to_content_ms=$ms rss_mib=$mib"
        ((label > 0)) && { times+=("$ms"); memory+=("$mib"); }
    else
        echo "run $r: FAILED (no content within 60 s)"
    fi
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
if ((${#times[@]})); then
    sorted=($(printf '%s\n' "${times[@]}" | sort -g))
    echo "SUMMARY ok=${#times[@]}/$runs launch_to_content_ms ${sorted[0]}/$(median "${times[@]}")/${sorted[-1]} rss_mib $(median "${memory[@]}")"
else
    echo "SUMMARY ok=0/$runs no successful run"
    exit 1
fi
