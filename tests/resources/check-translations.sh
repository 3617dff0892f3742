#!/bin/sh
# Fails when a source text of a folder has no Chinese translation in
# resources/translations/parivex_zh_<folder>.ts.
src=$1
lupdate=$2
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
status=0
for folder in component app langs files editor compare bigfile find options tools plugins mainwindow start; do
    [ -d "$src/$folder" ] || continue
    ts="$src/resources/translations/parivex_zh_$folder.ts"
    copy="$work/$folder.ts"
    if [ -f "$ts" ]; then cp "$ts" "$copy"; fi
    "$lupdate" -silent -locations none -target-language zh_CN "$src/$folder" -ts "$copy" >/dev/null 2>&1 || { echo "lupdate failed on $folder"; status=1; continue; }
    missing=$(grep -c 'type="unfinished"' "$copy")
    if [ "$missing" -gt 0 ]; then
        echo "$folder: $missing texts without translation:"
        grep -B2 'type="unfinished"' "$copy" | grep '<source>' | sed 's/^ */  /'
        status=1
    fi
done
exit $status
