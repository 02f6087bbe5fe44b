#!/usr/bin/env bash
# A Windows program that Wine fails to start ends with a status other than 0 and Wine's reason in
# its output. The failure is the one address randomization used to cause now and then: the C
# library's heap already over the address where Wine maps the shared user data (0x7ffe0000), put
# there here by a library preloaded into Wine's loader.
# Usage: start-failure.sh WINE_RUN BUILD_DIR PROGRAM
set -uo pipefail
wine_run=$1 build=$2 program=$3
work=$build/start-failure
mkdir -p "$work"
cc -shared -fPIC -O2 -o "$work/heap-over-shared-data.so" -x c - <<'C' || exit 1
#include <stdint.h>
#include <unistd.h>

__attribute__((constructor)) static void grow_heap(void)
{
    /* Only a break below the address moves: the loader's (non-PIE, at 0x7d000000), not the
       position-independent programs' around it. */
    uintptr_t top = (uintptr_t)sbrk(0), past = 0x7ffe1000;
    if (top < past) sbrk((intptr_t)(past - top));
}
C
# The session first, so that only the program meets the heap.
"$wine_run" --start "$build" || exit 1
output=$(LD_PRELOAD=$work/heap-over-shared-data.so "$wine_run" "$program" 2>&1)
status=$?
echo "status $status, output:"
echo "$output"
[ "$status" != 0 ] || { echo "FAIL: the program ended with status 0 though Wine could not start it"; exit 1; }
grep -q 'failed to map the shared user data' <<<"$output" || { echo "FAIL: Wine's reason is not in the output"; exit 1; }
echo "the failure says why"
