# Cross-compiles static programs for the handheld, and runs them under qemu on a MIPS32 release 1 CPU
# without an FPU, the oldest that the program is for.
include(${CMAKE_CURRENT_LIST_DIR}/mipsel-compiler.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -cpu 4Kc)

set(sysroot ${project_root}/build/mipsel-sysroot)
if(NOT EXISTS ${sysroot} OR NOT EXISTS ${project_root}/build/mipsel-tools/runtime)
    execute_process(COMMAND ${project_root}/scripts/fetch-mipsel-sysroot COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
