# Cross-compiles static programs for the handheld, and runs them under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(CMAKE_CXX_COMPILER mipsel-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel)

# Position-independent MIPS code reaches every global and function through a table; a static
# program has no need to.
set(CMAKE_CXX_FLAGS_INIT "-fno-pie -mplt -mno-shared -Wno-psabi")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -no-pie")

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH project_root)
set(sysroot ${project_root}/build/mipsel-sysroot)
if(NOT EXISTS ${sysroot})
    execute_process(COMMAND ${project_root}/scripts/fetch-mipsel-sysroot ${sysroot} COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CMAKE_LIBRARY_ARCHITECTURE mipsel-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
