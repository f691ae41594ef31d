#!/bin/sh
# Usage: uninstall.sh [PROGRAM_FOLDER]   (default ~/.local/lib/plumo)
# Removes the files that the install recorded in the program folder's install-manifest.txt:
# the program, the library, the read-me documents, the launcher, the command-line tools
# and their manual pages, the desktop entry, the AppStream metadata and the icons. The
# settings files Tessel.ini and Money.ini stay where they are.
set -eu
folder=${1:-$HOME/.local/lib/plumo}
manifest=$folder/install-manifest.txt
if [ ! -f "$manifest" ]; then
    echo "No Plumo installation found in $folder (no install-manifest.txt)." >&2
    exit 1
fi

while IFS= read -r file; do
    case $file in
        "" | */Tessel.ini | */Money.ini) continue ;;
        /*) ;;
        *) echo "Skipping an entry that is not an absolute path: $file" >&2; continue ;;
    esac
    if [ -f "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
        echo "Removed $file"
    fi
done <"$manifest"
rm -f -- "$manifest"

if rmdir -- "$folder" 2>/dev/null; then
    echo "Plumo is uninstalled."
else
    echo "Plumo is uninstalled. Your settings are kept in $folder:"
    for kept in "$folder"/*; do
        [ -e "$kept" ] && echo "  ${kept##*/}"
    done
    echo "Delete that folder to remove them too."
fi
