#!/bin/sh
# Redraws the pictures with the generator into a temporary folder and checks
# that the committed PNG files are exactly what it draws today.
# Usage: check_pictures.sh PYTHON SOURCE_DIR
set -u
python=$1
source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$python" "$source/make_pictures.py" "$out" || { echo "FAIL: the generator failed"; exit 1; }
status=0
for f in "$out"/*.png; do
    name=$(basename "$f")
    cmp -s "$f" "$source/$name" || { echo "FAIL: $name is stale; run make_pictures.py"; status=1; }
done
[ "$(ls "$out" | wc -l)" -eq "$(ls "$source"/*.png | wc -l)" ] || { echo "FAIL: picture sets differ"; status=1; }
exit $status
