# The Debian packages that ./run needs, and those that ./check needs on top of them.
play_packages=(g++ cmake ninja-build zlib1g-dev libpng-dev libsdl2-dev gcc-m68k-linux-gnu binutils-z80)
check_packages=(libgtest-dev g++-mipsel-linux-gnu qemu-user clang-format clang-tidy clang libclang-rt-dev
    xvfb xauth xdotool)
# The handheld's build also fetches its toolchain with npm and unpacks Debian's source packages. Node.js's
# own packages bring an npm of their own, which Debian's would replace.
handheld_packages=(g++-mipsel-linux-gnu googletest dpkg-dev)
command -v npm >/dev/null || handheld_packages+=(npm)
