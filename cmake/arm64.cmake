# Cross-compiling for ARM64 with Debian's cross compiler, against the ARM64 libraries that scripts/arm64 unpacks into
# TOLV_SYSROOT. Programs that the build itself runs (the content build, the content check) run under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)

if(NOT TOLV_SYSROOT)
  set(TOLV_SYSROOT $ENV{TOLV_SYSROOT})
endif()
if(NOT IS_DIRECTORY "${TOLV_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "TOLV_SYSROOT names no ARM64 system; scripts/arm64 makes one")
endif()
# The compiler checks read this file again in projects of their own, which see only the environment.
set(ENV{TOLV_SYSROOT} ${TOLV_SYSROOT})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLV_SYSROOT)
set(CMAKE_SYSROOT ${TOLV_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${TOLV_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${TOLV_SYSROOT})

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${TOLV_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${TOLV_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TOLV_SYSROOT}/usr/share/pkgconfig")
