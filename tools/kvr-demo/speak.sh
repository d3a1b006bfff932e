#!/usr/bin/env bash
# Makes one recording of the demo content as the module plays them: WAV,
# 44.1 kHz, mono, 16-bit.
#
#   speak.sh OUT.wav say TEXT             TEXT in espeak-ng's Polish voice
#   speak.sh OUT.wav tone high|low TEXT   a short tone, then TEXT
#   speak.sh OUT.wav silence SECONDS      silence
#   speak.sh --version                    the programs used, with versions
#
# The voice and every sound setting live here alone: kvr-demo keys its cache
# of recordings on this file's text and on what --version prints, so a change
# here makes every recording anew. The output is the same bytes for the same
# arguments (sox without dither).
set -euo pipefail

voice=(-v pl -s 180)
format=(-r 44100 -c 1 -b 16 -e signed-integer)
# Leading and trailing quiet is cut, so a recording's length is its speech;
# short fades at both ends keep the cut from clicking.
trim=(silence 1 0.02 0.4% fade q 0.005 reverse silence 1 0.02 0.4% fade q 0.01 reverse)

if [ "${1:-}" = "--version" ]; then
    espeak-ng --version
    sox --version
    exit 0
fi
if [ $# -lt 3 ]; then
    echo "usage: speak.sh OUT.wav say TEXT | tone high|low TEXT | silence SECONDS" >&2
    exit 2
fi

out=$1
kind=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# TEXT is read from standard input, so nothing in it is taken for an option.
speech() {
    printf '%s\n' "$1" | espeak-ng "${voice[@]}" --stdin -w "$work/voice.wav"
    sox -D "$work/voice.wav" "${format[@]}" "$2" "${trim[@]}" norm -1
}

case "$kind" in
say)
    speech "$1" "$out"
    ;;
tone)
    case "$1" in
    high) sweep=660:990 ;;
    low) sweep=392:262 ;;
    *)
        echo "speak.sh: tone is high or low, not \"$1\"" >&2
        exit 2
        ;;
    esac
    sox -D -n "${format[@]}" "$work/tone.wav" synth 0.22 sine "$sweep" fade q 0.01 0.22 0.08 gain -9
    sox -D -n "${format[@]}" "$work/gap.wav" trim 0 0.08
    speech "$2" "$work/word.wav"
    sox -D "$work/tone.wav" "$work/gap.wav" "$work/word.wav" "${format[@]}" "$out"
    ;;
silence)
    sox -D -n "${format[@]}" "$out" trim 0 "$1"
    ;;
*)
    echo "speak.sh: unknown kind \"$kind\"" >&2
    exit 2
    ;;
esac
