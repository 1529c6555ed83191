#!/usr/bin/env bash
# A run whose requested output (--log, --report, --screenshot, a script's screenshot) was not
# written in full exits 1 with a line saying which, so a script can tell; with every output
# written it exits 0. An output that would be written over the save (the store's file or a file
# kept beside it, however the path reaches it) is refused at start (exit 2) and the save stays
# as it was.
source "$(dirname "$0")/common.bash"
cd "$WORK"
export XDG_DATA_HOME="$WORK/xdg"  # the default data folder, when no --data-dir is given

# Two saves to guard: one under --data-dir, one in the default folder.
for dir in "--data-dir $WORK/save" ""; do
  "$PAWSTORM" --headless --frames 5 $dir 2>"$WORK/err" || fail "making a save: $(cat "$WORK/err")"
done
ln -s save/settings.db "$WORK/link.db"
ln -s save "$WORK/save-link"
ln "$WORK/save/settings.db" "$WORK/hard.db"
ln -s save/settings.db-wal "$WORK/wal-link"  # to a file SQLite makes only while it plays
printf '0.03 screenshot %s\n' /dev/full >"$WORK/full.txt"
printf '0.1 screenshot %s\n' "$WORK/save-link/../save/settings.db-shm" >"$WORK/over-save.txt"
saved() { sha256sum "$WORK"/save/* "$WORK"/xdg/pawstorm/*; }
before="$(saved)"

# exit code | fragment of the message | flags
cases=(
  "1|cannot open the log file|--log /nonexistent-dir/run.log --data-dir $WORK/data"
  "1|the log file /dev/full is incomplete|--log /dev/full --data-dir $WORK/data"
  "1|cannot write the run report|--report /nonexistent-dir/r.json --data-dir $WORK/data"
  "1|cannot write the run report|--report /dev/full --data-dir $WORK/data"
  "1|screenshot /nonexistent-dir/s.png not|--screenshot /nonexistent-dir/s.png --data-dir $WORK/data"
  "1|screenshot /dev/full not saved|--screenshot /dev/full --data-dir $WORK/data"
  "1|screenshot /dev/full not saved|--script $WORK/full.txt --data-dir $WORK/data"
  "1|before 10|--screenshot $WORK/late.png --at 10 --data-dir $WORK/data"
  "0||--log $WORK/run.log --report $WORK/r.json --screenshot $WORK/s.png --data-dir $WORK/data"
  "0||--log $WORK/data/settings.db.txt --data-dir $WORK/data"
  "2|--log: \"$WORK/save/settings.db\" is part of the save|--log $WORK/save/settings.db --data-dir $WORK/save"
  "2|--report: |--report $WORK/save/settings.db --data-dir $WORK/save"
  "2|--report: |--report save/settings.db-wal --data-dir $WORK/save"
  "2|--log: |--log $WORK/save/settings.db-journal --data-dir save/../save"
  "2|--screenshot: |--screenshot $WORK/save/settings.db.corrupt-2 --data-dir $WORK/save"
  "2|--log: |--log save-link/settings.db.corrupt-1-shm --data-dir $WORK/save"
  "2|--report: |--report $WORK/link.db --data-dir $WORK/save"
  "2|--report: |--report $WORK/hard.db --data-dir $WORK/save"
  "2|--log: |--log $WORK/wal-link --data-dir $WORK/save"
  "2|--report: |--report $WORK/xdg/pawstorm/settings.db"
  "2|--log: |--log $WORK/xdg/pawstorm/settings.db-shm --data-dir $WORK/data"
  "2|--script: script line 1: screenshot|--script $WORK/over-save.txt --data-dir $WORK/save"
)
for row in "${cases[@]}"; do
  IFS='|' read -r want says flags <<<"$row"
  set +e
  "$PAWSTORM" --headless --frames 5 $flags 2>"$WORK/err"
  code=$?
  set -e
  [[ $code -eq $want ]] || fail "'$flags' exited $code, expected $want: $(cat "$WORK/err")"
  grep -qF -- "$says" "$WORK/err" || fail "'$flags': message lacks '$says': $(cat "$WORK/err")"
  [[ $want -ne 2 ]] || grep -q ' is part of the save in ' "$WORK/err" ||
    fail "'$flags' does not say the save is in the way: $(cat "$WORK/err")"
done
for file in run.log r.json s.png data/settings.db.txt; do
  [[ -s "$WORK/$file" ]] || fail "$file was not written"
done
[[ "$(saved)" == "$before" ]] || fail "a save changed: $(diff <(echo "$before") <(saved))"
echo ok
