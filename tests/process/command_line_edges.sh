#!/bin/bash
# The built program as a script meets it, with no display: each row is the arguments and the
# redirection of standard output, the exit status, and what standard error and standard output
# must hold (extended regular expressions; empty: must be empty).
set -u
fitora=$1
sample=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The language the user chose in the window must not change what these rows expect.
export XDG_CONFIG_HOME="$work/config"

fit="--fit $sample --method x --n 2"
rows=(
  # arguments | redirect | status | stderr | stdout
  "--version|   |0|                                                   |^fitora [0-9]+\.[0-9]+"
  "--bogus|     |2|неизвестный параметр: --bogus \(см. fitora --help\)|"
  "--method x --n 5||2|параметр --method действует только вместе с --fit|"
  "$fit|>/dev/full|1|результат не записан в стандартный вывод: Нет места на диске|"
  "$fit|>&-|1|результат не записан в стандартный вывод: стандартный вывод закрыт|"
  "--help|>/dev/full|1|Нет места на диске|"
  "$fit --format json||0||\"weights\": \"trapezoid\""
  "--lang de $fit||2|параметр --lang принимает ru или en|"
  "--lang ru $fit||0||"
)
failed=0
for row in "${rows[@]}"; do
  IFS='|' read -r args redirect want expectErr expectOut <<<"$row"
  redirect=$(echo "$redirect" | xargs)
  expectErr=$(echo "$expectErr" | sed 's/^ *//;s/ *$//')
  expectOut=$(echo "$expectOut" | sed 's/^ *//;s/ *$//')
  # shellcheck disable=SC2086
  eval "\"\$fitora\" $args 2>\"\$work/err\" ${redirect:->\"\$work/out\"}"
  status=$?
  [ -f "$work/out" ] || : >"$work/out"
  problem=""
  [ "$status" = "$want" ] || problem="status $status, not $want"
  if [ -n "$expectErr" ]; then
    grep -Eq -- "$expectErr" "$work/err" || problem="$problem; standard error lacks /$expectErr/"
  fi
  if [ -n "$expectOut" ]; then
    grep -Eq -- "$expectOut" "$work/out" || problem="$problem; standard output lacks /$expectOut/"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: fitora $args $redirect: $problem"
    sed 's/^/  stderr: /' "$work/err"
    failed=1
  else
    echo "ok: fitora $args $redirect -> $status"
  fi
  rm -f "$work/out" "$work/err"
done
exit $failed
