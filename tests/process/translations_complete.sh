#!/bin/bash
# Every text the code hands to the translation system has a finished English translation, and
# the translation files hold nothing the code no longer says: lupdate is run on each folder into a
# copy of its file, which must come out with no unfinished and no vanished entry.
set -u
lupdate=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for folder in io model widgets plot editor app tools; do
  committed="$source_dir/translations/fitora_${folder}_en.ts"
  copy="$work/fitora_${folder}_en.ts"
  [ -f "$committed" ] && cp "$committed" "$copy"
  (cd "$source_dir" && "$lupdate" -silent -locations none -no-obsolete -source-language ru_RU -target-language en \
    "$folder" -ts "$copy") >"$work/log" 2>&1 || { cat "$work/log"; failed=1; continue; }
  [ -f "$copy" ] || continue # no text to translate in that folder
  untranslated=$(grep -c 'type="unfinished"' "$copy")
  if [ "$untranslated" != 0 ]; then
    echo "FAIL: $folder: $untranslated text(s) without a finished English translation:"
    grep -B2 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */  /'
    failed=1
  fi
  if [ -f "$committed" ] && ! cmp -s "$committed" "$copy"; then
    echo "FAIL: translations/fitora_${folder}_en.ts is not what lupdate makes of $folder/ (run it again):"
    diff "$committed" "$copy" | head -20
    failed=1
  fi
done
[ $failed = 0 ] && echo "every text has its English translation"
exit $failed
