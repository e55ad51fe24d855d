# Linux on 32-bit x86 (Debian's g++-i686-linux-gnu; g++-multilib would
# conflict with the ARM64 cross compiler). An x86-64 kernel runs the tests
# itself; qemu's emulator stands in where it runs no 32-bit programs
# (scripts/cross.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TRELMO_CROSS_TRIPLE i686-linux-gnu)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
include(${CMAKE_CURRENT_LIST_DIR}/../cross.cmake)
