#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user's machine would get: the
# seven programs, the typing sound beside them, valid menu entries and the icon.
#   install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for letter in a b c d e f g; do
    program="namescore-$letter"
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
    entry="$prefix/share/applications/$program.desktop"
    [ -f "$entry" ] || fail "no menu entry for $program"
    grep -qx "Exec=$program" "$entry" || fail "$program's menu entry starts something else"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
    fi
done
[ -s "$prefix/bin/打字声.mp3" ] || fail "the typing sound is not beside the programs"
[ -f "$prefix/share/icons/hicolor/scalable/apps/namescore.svg" ] || fail "no icon"
echo "ok: seven programs, their menu entries, the icon and the typing sound installed"
