#!/usr/bin/env bash
# Soak: many trainings through kvr-host --headless --autoplay, built with
# the sanitizers, each with a random scripted patient and random valid
# settings, half on the demo content and half on a generated content of
# 20,000 items. Every training must end with no sanitizer report, exactly one
# results record with consistent counts, and two log entries when it kept an
# episode (none when it kept nothing).
#
# usage: scripts/soak.sh [short|long|N] [SEED]
#   short: 20 trainings (what the test command runs), long: 1000, or N.
# Environment: KVR_SOAK_BUILD (default build-asan, preset asan) and
# KVR_DEMO_CONTAINER (default build/bin/kvr_Tavelkor.dat).
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/long-run.sh
count=$(long_run_size soak 20 1000 "${1:-short}")
RANDOM=${2:-$$}
long_run_setup soak kvr-host kvr_Tavelkor kvr-content

# A copy of the program beside each container: it finds its container there.
for content in demo generated; do
    mkdir -p "$work/$content"
    cp "$build/bin/kvr-host" "$work/$content/"
done
cp "$demo" "$work/demo/kvr_Tavelkor.dat"
"$build/bin/kvr-content" generate 20000 "$work/generated/kvr_Tavelkor.dat"

pick() { # one of the arguments at random
    local options=("$@")
    echo "${options[RANDOM % ${#options[@]}]}"
}

patient_mode() {
    case $((RANDOM % 4)) in
    0) echo "random:0.$((RANDOM % 10))" ;;
    1) echo timeout ;;
    2) echo "abort:$((RANDOM % 40))" ;;
    *) echo "monkey:$((100 + RANDOM % 1500))" ;;
    esac
}

# --set over every control of the settings panel, within its limits.
random_settings() {
    local upper=$((60 + RANDOM % 41))
    local sets=(
        "CkPoziom=$((RANDOM % 2))" "EPoziom=$((1 + RANDOM % 58))"
        "ECzasTreningu=$((5 + RANDOM % 6))"
        "CkCzasReakcji=$((RANDOM % 2))" "ECzasReakcji=$(pick 15 20 30 45 60)"
        "CkLiczbaPoprawek=$((RANDOM % 2))" "ELiczbaPoprawek=$((RANDOM % 4))"
        "CkLiczbaPowtPrez=$((RANDOM % 2))" "UDLiczbaPowtPrez=$((RANDOM % 5))"
        "CBInfoPanel=$(pick brak poziom wszystko)" "CBSzybkosc=$(pick wolne normalne szybkie)"
        "UDNoElements=$(pick 4 6)"
        "CkZestawy=$((RANDOM % 2))"
        "$(pick RBSlowaKontekst RBSlowa RBSlowaWymieszane RBDefinicje RBZdania RBStruktury)=1"
        "CBKategoria=$((RANDOM % 6))" "CBStruktura=$((RANDOM % 6))"
        "CkAutoZestawy=$((RANDOM % 2))" "CkPrawdaFalsz=$((RANDOM % 2))" "EPoziomTF=$((1 + RANDOM % 8))"
        "EPoziomWyzszy=$upper" "EPoziomNizszy=$((RANDOM % (upper - 14)))"
        "CkInformacjaWzrokowa=$((RANDOM % 2))" "CkInformacjaSluchowa=$((RANDOM % 2))"
        "CkInformacjaZmianyPoziomu=$((RANDOM % 2))"
        "$(pick RBDetekcja RBAnaliza)=1"
        "CkPodpis=$((RANDOM % 2))" "CkTextPrezentacji=$((RANDOM % 2))"
        "CkPonownaPrez=$((RANDOM % 2))" "EOpoznienie=$((5 + RANDOM % 26))"
        "CkPanel=$((RANDOM % 2))" "CkEkran=$((RANDOM % 2))"
    )
    # The scripted patient answers with the mouse or the keyboard.
    case $((RANDOM % 3)) in
    0) sets+=("CkMysz=1" "CkKlawiatura=0") ;;
    1) sets+=("CkMysz=0" "CkKlawiatura=1") ;;
    *) sets+=("CkMysz=1" "CkKlawiatura=1") ;;
    esac
    for s in "${sets[@]}"; do printf -- '--set\n%s\n' "$s"; done
}

log_entries() { # the count of one kind of log entry so far
    cat "$APPDATA"/Dravo/Kelvorium/Log/kvr_Tavelkor/*.log 2>/dev/null | grep -c "$1" || true
}

field() { # a number field of a results line
    grep -o "\"$1\":-\?[0-9.e+-]*" <<<"$2" | head -n 1 | cut -d: -f2
}

failures=0
fail() {
    echo "soak: training $n ($content, ${mode}): $*" >&2
    echo "  command: $work/$content/kvr-host ${args[*]}" >&2
    [ -z "${line:-}" ] || echo "  results: $line" >&2
    failures=$((failures + 1))
}

declare -A seen=()
for ((n = 1; n <= count; n++)); do
    content=$( ((n % 2)) && echo demo || echo generated)
    mode=$(patient_mode)
    mapfile -t settings < <(random_settings)
    # A patient who never answers waits for the response time, which must run.
    [ "$mode" = timeout ] && settings+=(--set CkCzasReakcji=1)
    results="$work/results.jsonl"
    args=(--headless --module "$build/bin/kvr_Tavelkor.so" --patient "soak $((RANDOM % 5))"
        --autoplay "$mode" --seed "$RANDOM" --results-json "$results" "${settings[@]}")
    settingsBefore=$(log_entries "Ustawienia: LevelStart=")
    closingBefore=$(log_entries "cie: Ekranow=")
    status=0
    line=""
    "$work/$content/kvr-host" "${args[@]}" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    seen[${mode%%:*}]=$((${seen[${mode%%:*}]:-0} + 1))
    if sanitizer_report "$work/err.txt"; then
        fail "sanitizer report:"; cat "$work/err.txt" >&2; continue
    fi
    [ "$status" -eq 0 ] || { fail "exit status $status: $(without_suppressions "$work/err.txt")"; continue; }
    lines=$(grep -c '"total"' "$results" || true)
    [ "$lines" -eq 1 ] || { fail "$lines results records instead of one"; continue; }
    line=$(cat "$results")
    grep -q '"modalResult":2' <<<"$line" || fail "ShowExerForm did not return 2: $line"
    total=$(field total "$line")
    sum=$(($(field correct "$line") + $(field incorrect "$line") + $(field timeExpired "$line")))
    [ "$sum" -eq "$total" ] || fail "correct + incorrect + timeExpired = $sum, total $total"
    for level in levelStart levelStop; do
        value=$(field $level "$line")
        # Structures run at level 0.
        [ "$value" -ge 0 ] && [ "$value" -le 58 ] || fail "$level $value outside 0..58"
    done
    awk -v s="$(field score "$line")" 'BEGIN { exit !(s >= -100 && s <= 100) }' || fail "score outside -100..100"
    expected=0
    [ "$(field scoreMax "$line")" = 100 ] && expected=1
    [ $(($(log_entries "Ustawienia: LevelStart=") - settingsBefore)) -eq "$expected" ] &&
        [ $(($(log_entries "cie: Ekranow=") - closingBefore)) -eq "$expected" ] ||
        fail "expected $expected settings and closing entries in the log"
    if ((n % 50 == 0)); then echo "soak: $n of $count trainings" >&2; fi
done

kinds=""
for kind in "${!seen[@]}"; do kinds+=" $kind ${seen[$kind]},"; done
echo "soak: $count trainings (patients:${kinds%,}), $failures failed"
[ "$failures" -eq 0 ]
