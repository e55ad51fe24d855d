# Windows x64 with MinGW-w64's g++ in its POSIX threads flavour (Debian's
# g++-mingw-w64-x86-64-posix), the tests run under Wine (scripts/cross.sh);
# static, so that Wine needs none of MinGW's DLLs (libstdc++, libgcc,
# winpthread) on its path.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(TRELMO_CROSS_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
include(${CMAKE_CURRENT_LIST_DIR}/../cross.cmake)
