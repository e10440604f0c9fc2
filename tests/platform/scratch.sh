# Sourced by the window tests: the folder for a test's pictures and logs. With TIDEWATER_SHOTS
# set it is that folder, and it stays. Otherwise it is a new temporary folder that goes away when
# the test passes and stays, named on stderr, when it fails: twenty megabytes of pictures a run
# would otherwise pile up in /tmp run after run.
#   scratch_open            sets out
#   scratch_close STATUS    from the script's EXIT trap, with the exit status
scratch_made=
scratch_open() {
    if [ -n "${TIDEWATER_SHOTS:-}" ]; then
        out=$TIDEWATER_SHOTS
        mkdir -p "$out"
    else
        out=$(mktemp -d)
        scratch_made=1
    fi
    out=$(realpath "$out")
}
scratch_close() {
    [ -n "$scratch_made" ] || return 0
    if [ "$1" -eq 0 ]; then
        rm -rf "$out"
    else
        echo "$(basename "$0"): pictures and logs kept in $out" >&2
    fi
}
