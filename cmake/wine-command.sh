# Sourced by cmake/wine-run.sh and tools/measure-startup.sh: how Debian's Wine starts a program.
# shellcheck shell=bash disable=SC2034 # wine and wineserver are the sourcing script's

# Wine maps the shared user data at the fixed address 0x7ffe0000 as it starts. Debian's wine64 has
# no preloader to reserve that address first, and the kernel puts the C library's heap (the break)
# anywhere up to 1 GiB above wine64's image at 0x7d000000: now and then the heap is there already,
# and the program ends at once with status 1 ("failed to map the shared user data"). Without
# address randomization the break starts right after the image, 48 MB below. Wine's own processes
# inherit it from the one that starts them.
wine=(setarch -R /usr/lib/wine/wine64)
wineserver=/usr/lib/wine/wineserver64
