#!/bin/sh
# The program that help2man runs for a manual page: the program in $VORLITH_MAN_PROGRAM itself,
# but with the usage lines of its --help in the form help2man reads as a SYNOPSIS ("Usage:",
# then "or:" lines): the programs continue them by indentation, with a comment column, as
# the README shows them. Everything after the first empty line is passed on as it is.
set -eu
program="${VORLITH_MAN_PROGRAM:?the program to run}"
if [ "${1:-}" != --help ]; then
    exec "$program" "$@"
fi
text="$("$program" --help)"
printf '%s\n' "$text" | awk '
    function flush() {
        if (line != "") {
            start = match(line, /[^ ]/)
            usage = substr(line, start)
            sub(/   +.*$/, "", usage)
            print (start > 1 ? "   or: " : "") usage
            line = ""
        }
    }
    done { print; next }
    /^$/ { flush(); done = 1; print; next }
    /^        +[^ ]/ { sub(/^ +/, " "); line = line $0; next }
    { flush(); line = $0 }
    END { flush() }
'
