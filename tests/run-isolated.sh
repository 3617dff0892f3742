#!/bin/sh
# Runs one test with its own HOME, configuration and temporary folders, so it
# never meets the user's settings, session or running instance.
root=$(mktemp -d "${TMPDIR:-/tmp}/parivex-test.XXXXXX") || exit 1
mkdir -p "$root/home" "$root/config" "$root/tmp" "$root/runtime"
chmod 700 "$root/runtime"
HOME="$root/home" XDG_CONFIG_HOME="$root/config" TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/runtime" \
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$@"
rc=$?
rm -rf "$root"
exit $rc
