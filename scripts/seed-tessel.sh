#!/bin/sh
# Usage: seed-tessel.sh FOLDER
# Puts a Tessel.ini with the letter of the user's language into FOLDER when it has none,
# so that a fresh program folder starts in that language. An existing file is never touched.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
folder=$1
ini=$folder/Tessel.ini
[ -e "$ini" ] && exit 0

# The language of the messages: LC_ALL overrides LC_MESSAGES, which overrides LANG.
locale=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
case ${locale%%[_.@]*} in
    fr) letter=A ;;
    de) letter=C ;;
    es) letter=D ;;
    it) letter=E ;;
    pt) letter=F ;;
    ja) letter=G ;;
    *) letter=B ;;
esac

mkdir -p "$folder"
printf '[Langue]\nValue=%s\n' "$letter" >"$ini.new"
mv "$ini.new" "$ini"
