# Cross-compiling for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu)
# against a sysroot of Debian's arm64 packages, which scripts/check-arm64 unpacks:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/Arm64Toolchain.cmake -DGS_SYSROOT=DIR ...
# Programs built this way run here under qemu's user mode (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The compiler checks configure projects of their own: hand the sysroot on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GS_SYSROOT)
if(NOT GS_SYSROOT)
  message(FATAL_ERROR "Arm64Toolchain: set GS_SYSROOT to the unpacked arm64 packages")
endif()
set(CMAKE_SYSROOT ${GS_SYSROOT})
# Libraries, headers and CMake packages from the sysroot only; programs (pkg-config) from here.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${GS_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${GS_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${GS_SYSROOT}/usr/share/pkgconfig)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${GS_SYSROOT})
