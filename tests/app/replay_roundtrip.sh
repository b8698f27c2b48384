#!/usr/bin/env bash
# replay_roundtrip.sh HEROCITY WORKDIR: records a scripted minute of the
# Training scene (walking, flying, fighting, shooting), replays it twice and
# checks both replays match the recording and print what it printed; then
# checks that a recording with one input flipped reports where it diverges,
# and that broken recordings are refused with a message and a failing exit.
set -u
herocity=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*"
  exit 1
}

# 3600 frames of 1/60 s: one minute of play.
script=(
  --exec "input Vertical 1" --exec "step 600"                        # walk
  --exec "input Horizontal 0.6" --exec "step 300"
  --exec "hold Jump" --exec "step 600" --exec "release Jump"        # fly
  --exec "input Horizontal 0" --exec "step 300"
  --exec "press Fire1" --exec "step 30" --exec "press Fire1"       # fight
  --exec "step 270"
  --exec "give pistol" --exec "ammo pistol 24" --exec "nextweapon" --exec "weapon"
  --exec "press Fire1" --exec "step 60" --exec "press Fire1"       # shoot
  --exec "step 540"
  --exec "input Vertical 0" --exec "step 899"
  --exec "player" --exec "quit"
)
HEROCITY_DATA_DIR=$work/record-data "$herocity" --headless --scene Training --seed 1234 \
  --record "$work/run.rec" "${script[@]}" >"$work/record.out" 2>"$work/record.err" ||
  fail "recording exited with $?"
grep -q "^recorded 3600 frames to " "$work/record.out" || fail "no 3600-frame recording: $(tail -3 "$work/record.out")"
head -1 "$work/run.rec" | grep -qx "herocity-replay 1" || fail "recording has no header"
grep -q "^k " "$work/run.rec" || fail "recording has no checkpoints"

for i in 1 2; do
  HEROCITY_DATA_DIR=$work/replay-data-$i "$herocity" --headless --replay "$work/run.rec" \
    >"$work/replay$i.out" 2>"$work/replay$i.err" || fail "replay $i exited with $?: $(tail -3 "$work/replay$i.out")"
  grep -qx "replay matched: 3600 frames" "$work/replay$i.out" || fail "replay $i did not match"
  # Same command results (the player's final position among them) as recorded.
  diff <(grep -v "^recorded " "$work/record.out") <(grep -v "^replay matched" "$work/replay$i.out") ||
    fail "replay $i printed other results than the recording"
done
# The replay must not have written over a save of its own.
[ ! -e "$work/replay-data-1/herocity.db" ] || fail "the replay wrote a save file"

# One input flipped: the walk goes backwards from the first frame it holds.
sed '0,/^n a:Vertical=1$/s//n a:Vertical=-1/' "$work/run.rec" >"$work/flipped.rec"
cmp -s "$work/run.rec" "$work/flipped.rec" && fail "the walk input was not found to flip"
HEROCITY_DATA_DIR=$work/flipped-data "$herocity" --headless --replay "$work/flipped.rec" >"$work/flipped.out" 2>&1 &&
  fail "a flipped replay exited 0"
grep -Eq "^replay diverged at frame [0-9]+ \(t=[0-9.]+s\): positions" "$work/flipped.out" ||
  fail "a flipped replay did not say where it diverged: $(grep replay "$work/flipped.out")"
grep -q "^replay matched" "$work/flipped.out" && fail "a flipped replay claimed a match"

# A save store that starts with one more value than recorded: the world
# moves the same, the store does not match from the first checkpoint.
sed 's/^store 0$/store 1\nv zz.unread i 5/' "$work/run.rec" >"$work/store.rec"
HEROCITY_DATA_DIR=$work/store-data "$herocity" --headless --replay "$work/store.rec" >"$work/store.out" 2>&1 &&
  fail "a replay from another store exited 0"
grep -qx "replay diverged at frame 60 (t=1.000s): store differs" "$work/store.out" ||
  fail "a replay from another store did not say the store differs: $(grep replay "$work/store.out")"

# Broken recordings are refused before the game starts.
refused() {  # refused NAME EXPECTED-MESSAGE
  HEROCITY_DATA_DIR=$work/bad-data "$herocity" --headless --replay "$work/$1" >"$work/$1.out" 2>&1 &&
    fail "$1 was replayed"
  grep -q -- "$2" "$work/$1.out" || fail "$1: no '$2' in: $(cat "$work/$1.out")"
}
sed '1s/.*/herocity-demo 1/' "$work/run.rec" >"$work/header.rec"
refused header.rec "not a herocity recording"
sed '1s/.*/herocity-replay 2/' "$work/run.rec" >"$work/version.rec"
refused version.rec "recording version 2 cannot be replayed"
sed '2s/.*/content 0123456789abcdef/' "$work/run.rec" >"$work/content.rec"
refused content.rec "was made with other content"
head -c $(($(stat -c %s "$work/run.rec") / 2)) "$work/run.rec" >"$work/truncated.rec"
refused truncated.rec "cut off"
refused missing.rec "cannot open the recording"
echo "record and replay: all checks passed"
