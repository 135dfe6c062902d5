#!/usr/bin/env bash
# Usage: tools/difficulty.sh [options] [BUILD_DIR] [STAGE...]
#   -s "SKILLS"   bot skills to play at (default "0.3 0.5 1.0")
#   -n "SEEDS"    seeds (default "1 2 3 4 5 6 7 8 9 10")
#   -d "DIFFS"    difficulties, normal and/or expert (default "normal expert")
#   -t "TEAMS"    single and/or pair (default "single pair")
#   -j N          runs at a time (default 2)
#   -o FILE       keep every run's line in FILE (default: a temporary file)
#   -r FILE       print the table of an earlier -o FILE without playing
# Plays every shipped stage (or the ones named, e.g. st11 st25) headless
# without drawing, with one graded bot (single) and two (pair) at each skill
# and seed, on each difficulty, and prints per stage and difficulty the
# clear rate and the mean crew lost of each skill and team.
# Raw lines: stage difficulty skill team seed outcome frames lost
set -uo pipefail
skills="0.3 0.5 1.0"
seeds="1 2 3 4 5 6 7 8 9 10"
diffs="normal expert"
teams="single pair"
jobs=2
out=""
reread=""
while getopts "s:n:d:t:j:o:r:" opt; do
  case $opt in
    s) skills=$OPTARG ;;
    n) seeds=$OPTARG ;;
    d) diffs=$OPTARG ;;
    t) teams=$OPTARG ;;
    j) jobs=$OPTARG ;;
    o) out=$OPTARG ;;
    r) reread=$OPTARG ;;
    *) sed -n '2,9p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

table() { # raw lines on stdin -> the table
  awk -v skills="$skills" -v teams="$teams" '
    { key = $1 SUBSEP $2 SUBSEP $3 SUBSEP $4
      runs[key]++; if ($6 == "clear") clears[key]++; lost[key] += ($8 == "-" ? 0 : $8)
      if (!seenStage[$1]++) stageList[++nStages] = $1
      if (!seenDiff[$2]++) diffList[++nDiffs] = $2 }
    END {
      nSk = split(skills, sk, " "); nT = split(teams, tm, " ")
      for (d = 1; d <= nDiffs; ++d) {
        printf "%s (clears/runs, mean crew lost)\n%-6s", toupper(diffList[d]), "stage"
        for (i = 1; i <= nSk; ++i) for (j = 1; j <= nT; ++j) printf " | %-12s", sk[i] " " tm[j]
        printf "\n"
        for (s = 1; s <= nStages; ++s) {
          printf "%-6s", stageList[s]
          for (i = 1; i <= nSk; ++i) for (j = 1; j <= nT; ++j) {
            key = stageList[s] SUBSEP diffList[d] SUBSEP sk[i] SUBSEP tm[j]
            if (runs[key]) printf " | %-12s", sprintf("%d/%d %.1f", clears[key], runs[key], lost[key] / runs[key])
            else printf " | %-12s", "-"
          }
          printf "\n"
        }
        printf "\n"
      }
    }'
}

if [ -n "$reread" ]; then
  sort -k1,1 -k2,2r "$reread" | table
  exit 0
fi

build=$(cd "${1:-build}" && pwd)
shift || true
stages=("$@")
if [ ${#stages[@]} -eq 0 ]; then
  for f in "$build"/s/st*.lua; do stages+=("$(basename "$f" .lua)"); done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$out" ] || out=$work/runs.txt
: >"$out"

# One folder per difficulty: data links and a qtr.cfg with the default
# settings, EXPERT chosen in the expert one (byte 12).
for d in $diffs; do
  mkdir -p "$work/$d"
  for sub in s img sfx bgm; do [ -e "$build/$sub" ] && ln -s "$build/$sub" "$work/$d/$sub"; done
  expert='\000'
  [ "$d" = expert ] && expert='\001'
  printf "\000\000\000\001\125\144\001\002\003\001\002\003${expert}\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000\000" \
    >"$work/$d/qtr.cfg"
done

run() { # stage difficulty skill team seed -> one raw line
  local stage=$1 diff=$2 skill=$3 team=$4 seed=$5 dir
  # Each run in a folder of its own: the game writes rank.dat and its log.
  dir=$(mktemp -d "$work/run.XXXXXX")
  for f in "$work/$diff"/*; do ln -s "$f" "$dir/"; done
  rm -f "$dir/qtr.cfg" && cp "$work/$diff/qtr.cfg" "$dir/"
  local who=1 extra=()
  [ "$team" = pair ] && who=12
  case "$stage" in stx*) extra=(--extra) ;; esac
  local result
  result=$("$build/qtr_headless" --dir "$dir" --stage "s/$stage.lua" --players $who --bot $who --bot-skill "$skill" \
    --seed "$seed" "${extra[@]}" --frames 16200 --no-render 2>/dev/null |
    awk '/^stage end: /{print $4, $6, $10; found=1; exit} END{if(!found) print "none - -"}')
  rm -rf "$dir"
  echo "$stage $diff $skill $team $seed $result"
}
export -f run
export build work

# A difficulty at a time, so an interrupted run still has whole tables.
for d in $diffs; do
  for s in "${stages[@]}"; do
    for k in $skills; do
      for t in $teams; do
        for n in $seeds; do echo "$s $d $k $t $n"; done
      done
    done
  done
done | xargs -P "$jobs" -L 1 bash -c 'run "$@"' _ >>"$out"

sort -k1,1 -k2,2r "$out" | table
