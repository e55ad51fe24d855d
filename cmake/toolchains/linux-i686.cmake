# Linux on 32-bit x86 (Debian's g++-i686-linux-gnu; g++-multilib would
# conflict with the ARM64 cross compiler). An x86-64 kernel runs the tests
# itself; qemu's emulator stands in where it lacks 32-bit support
# (scripts/cross.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Static, so that no 32-bit libraries need be installed.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
