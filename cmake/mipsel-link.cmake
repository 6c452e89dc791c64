# The one link step of every C++ program for the handheld: zig's lld, with the libc++, libc++abi,
# libunwind, musl and compiler-rt that zig built for the handheld's CPU. GCC's compile flags stay out of
# it. Add linker flags to CMAKE_EXE_LINKER_FLAGS, or with target_link_options(TARGET PRIVATE
# LINKER:--flag=value), which works for this computer's builds too.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH project_root)
set(runtime ${project_root}/build/mipsel-tools/runtime)
set(CMAKE_CXX_LINKER_WRAPPER_FLAG "")
set(CMAKE_CXX_LINK_EXECUTABLE "${project_root}/build/mipsel-tools/zig/zig ld.lld -m elf32ltsmip -static --strip-debug \
--gc-sections --eh-frame-hdr -z now -L${runtime} <LINK_FLAGS> ${runtime}/crt1.o ${runtime}/crti.o \
<OBJECTS> -o <TARGET> <LINK_LIBRARIES> ${runtime}/libc++abi.a ${runtime}/libc++.a ${runtime}/libunwind.a \
${runtime}/libc.a ${runtime}/libcompiler_rt.a ${runtime}/crtn.o")
