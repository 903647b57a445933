#!/bin/sh
# A Nautilus script: Files passes the selected files and folders as arguments, relative to the
# folder shown. To have it in the Scripts menu of the right-click menu:
#   mkdir -p ~/.local/share/nautilus/scripts
#   ln -s "/usr/share/zelbos-morwick/nautilus/Rename with Zelbo's Morwick" ~/.local/share/nautilus/scripts/
exec morwick -- "$@"
