#!/usr/bin/env bash
# Puts a Tessel.ini with the language of the user's locale into a program folder that has
# none, so that a fresh install greets its user in a language: fr A, en B, de C, es D,
# it E, pt F, ja G, anything else B. An existing Tessel.ini is never touched.
# usage: scripts/default-tessel.sh PROGRAM-FOLDER
set -euo pipefail
folder=${1:?usage: $0 PROGRAM-FOLDER}
target="$folder/Tessel.ini"
[ -e "$target" ] && exit 0

locale=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
case "${locale%%[_.@]*}" in
    fr) letter=A ;;
    en) letter=B ;;
    de) letter=C ;;
    es) letter=D ;;
    it) letter=E ;;
    pt) letter=F ;;
    ja) letter=G ;;
    *) letter=B ;;
esac
mkdir -p "$folder"
printf '[Langue]\r\nValue=%s\r\n' "$letter" > "$target"
echo "Wrote $target (language letter $letter)"
