# What the toolchain files in toolchains/ share, included after they name
# the target's triple (TRELMO_CROSS_TRIPLE) and compilers: the target's
# headers and libraries from its tree under /usr, programs from this
# machine, and programs linked statically, so that Wine or qemu needs none
# of the target's libraries.
set(CMAKE_FIND_ROOT_PATH /usr/${TRELMO_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
