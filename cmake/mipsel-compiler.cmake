# The handheld's compilers, for every MIPS32 from release 1 on, with or without an FPU. GCC compiles C++
# against the headers of libc++ and musl; zig compiles C and links, bringing libc++, libc++abi, musl and
# compiler-rt built for the same CPU. scripts/fetch-mipsel-sysroot unpacks zig, and those libraries,
# into build/mipsel-tools.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mipsel)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH project_root)
set(tools ${project_root}/build/mipsel-tools)
set(zig_lib ${tools}/zig/lib)

set(CMAKE_C_COMPILER ${tools}/bin/zig-cc)
set(CMAKE_CXX_COMPILER mipsel-linux-gnu-g++)
set(CMAKE_AR mipsel-linux-gnu-ar CACHE FILEPATH "")
set(CMAKE_RANLIB mipsel-linux-gnu-ranlib CACHE FILEPATH "")

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include OUTPUT_VARIABLE gcc_include
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(header_folders libcxx/include libcxxabi/include ${gcc_include} libc/include/mips-linux-musl
    libc/include/generic-musl libc/include/mips-linux-any libc/include/any-linux-any)
list(TRANSFORM header_folders PREPEND "-isystem ${zig_lib}/" REGEX "^[^/]")
list(TRANSFORM header_folders PREPEND "-isystem " REGEX "^/")
list(JOIN header_folders " " header_flags)

# What zig's own compiler defines for libc++ on this target.
set(libcxx_flags "-D_LIBCPP_HAS_MUSL_LIBC -D_LIBCPP_DISABLE_VISIBILITY_ANNOTATIONS"
    "-D_LIBCXXABI_DISABLE_VISIBILITY_ANNOTATIONS -D_LIBCPP_HAS_NO_VENDOR_AVAILABILITY_ANNOTATIONS"
    "-D_LIBCPP_ABI_VERSION=1 -D_LIBCPP_ABI_NAMESPACE=__1")
list(JOIN libcxx_flags " " libcxx_flags)
# GCC takes libc++'s own code for faults of ours with these.
set(libcxx_false_alarms "-Wno-alloc-size-larger-than -Wno-array-bounds -Wno-stringop-overflow")
# Position-independent MIPS code reaches every global and function through a table; a static program
# has no need to.
set(CMAKE_CXX_FLAGS_INIT "-march=mips32 -msoft-float -fno-pie -mplt -mno-shared -Wno-psabi -nostdinc \
-nostdinc++ ${header_flags} ${libcxx_flags} ${libcxx_false_alarms}")

# The link step lives in mipsel-link.cmake.
set(CMAKE_EXE_LINKER_FLAGS_INIT "")
set(CMAKE_USER_MAKE_RULES_OVERRIDE_CXX ${CMAKE_CURRENT_LIST_DIR}/mipsel-link.cmake)
