#!/bin/bash
# Two models' programs, as scripts/run.sh builds them one after the other: each
# lives in a folder of its own, which is its program folder. The first one's
# projects are not the second one's: a project made with the first leaves the
# second's project list empty, and each keeps its own settings.
#   two_models.sh <program> <caption> <second program> <caption>
set -u
here=$(dirname "$0")
exe1=$1 caption1=$2 exe2=$3 caption2=$4
dir1=$(dirname "$exe1") dir2=$(dirname "$exe2")
[ "$(cd "$dir1" && pwd)" != "$(cd "$dir2" && pwd)" ] || { echo "both programs live in $dir1" >&2; exit 1; }
project="Made with the first model $$"
trap 'rm -rf "$dir1/PROJECTS/$project"' EXIT
bash "$here/start_to_main_window.sh" "$exe1" "$caption1" in-place || exit 1
mkdir "$dir1/PROJECTS/$project" || exit 1
bash "$here/start_to_main_window.sh" "$exe2" "$caption2" in-place || exit 1
projects=$(ls -A "$dir2/PROJECTS")
[ -z "$projects" ] || { echo "the second model's project list is not empty: $projects" >&2; exit 1; }
[ -d "$dir1/PROJECTS/$project" ] || { echo "the first model's project is gone" >&2; exit 1; }
echo "each model has its own program folder"
