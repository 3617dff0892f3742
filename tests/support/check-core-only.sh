#!/bin/sh
# Fails when one of the executables given loads Qt Gui or Qt Widgets, or when
# none is given (a test that checks nothing must not pass).
[ $# -gt 0 ] || { echo "no engine test to check"; exit 1; }
status=0
for exe in "$@"; do
    libs=$(ldd "$exe") || { echo "ldd failed on $exe"; status=1; continue; }
    found=$(printf '%s\n' "$libs" | grep -o 'libQt5\(Gui\|Widgets\)[^ ]*' | sort -u | tr '\n' ' ')
    if [ -n "$found" ]; then
        echo "$exe loads $found"
        status=1
    fi
done
exit $status
