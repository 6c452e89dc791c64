# Builds the console's own programs. They depend on nothing in the preset, so every preset makes the same bytes.
find_program(VEXA_M68K_CC m68k-linux-gnu-gcc REQUIRED)
find_program(VEXA_M68K_OBJCOPY m68k-linux-gnu-objcopy REQUIRED)
find_program(VEXA_Z80_AS z80-unknown-coff-as REQUIRED)
find_program(VEXA_Z80_LD z80-unknown-coff-ld REQUIRED)
find_program(VEXA_Z80_OBJCOPY z80-unknown-coff-objcopy REQUIRED)

# The compiler's libgcc is 68020 code and is never linked: see common/arithmetic.h.
set(vexa_m68k_flags -m68000 -mstrict-align -std=gnu17 -O2 -ffreestanding -fno-pic -fomit-frame-pointer
    -ffunction-sections -fdata-sections --param=min-pagesize=0 -Wall -Wextra -Werror
    -Wa,--register-prefix-optional -I${PROJECT_SOURCE_DIR})

# What every cartridge and boot ROM starts from. The linker drops whatever a program does not use.
set(vexa_m68k_common font.c memory.c music.c pad.c sine_table.S start.S text.c vdp.c z80.c)
list(TRANSFORM vexa_m68k_common PREPEND ${CMAKE_CURRENT_LIST_DIR}/common/)

set(vexa_music_driver music_driver.s music_macros.s)
list(TRANSFORM vexa_music_driver PREPEND ${CMAKE_CURRENT_LIST_DIR}/common/)
set(vexa_drums ${CMAKE_CURRENT_LIST_DIR}/common/drums.s)

add_custom_target(demo ALL)

function(vexa_demo_file file)
    cmake_path(GET file FILENAME name)
    string(MAKE_C_IDENTIFIER demo_${name} target)
    add_custom_target(${target} DEPENDS ${file})
    add_dependencies(demo ${target})
endfunction()

# A 68000 image from C and assembly, as part of the target `demo`:
#   vexa_m68k_image(FILE SOURCES file... [LINKER_SCRIPT file] [BLOBS file...] [PAD_TO bytes])
# A relative FILE lies in the preset's build folder. BLOBS are built files that a source takes in with
# .incbin, by their bare name; a relative one lies in the current build folder.
function(vexa_m68k_image file)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LINKER_SCRIPT;PAD_TO" "SOURCES;BLOBS")
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${PROJECT_BINARY_DIR})
    cmake_path(GET file FILENAME name)
    if(NOT arg_LINKER_SCRIPT)
        set(arg_LINKER_SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/common/cartridge.ld)
    endif()
    cmake_path(ABSOLUTE_PATH arg_LINKER_SCRIPT)
    if(arg_PAD_TO)
        set(padding --pad-to=${arg_PAD_TO})
    endif()

    foreach(blob IN LISTS arg_BLOBS)
        cmake_path(ABSOLUTE_PATH blob BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        cmake_path(GET blob PARENT_PATH blob_folder)
        list(APPEND blobs ${blob})
        list(APPEND blob_flags -Wa,-I${blob_folder})
    endforeach()

    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name}.dir)
    file(MAKE_DIRECTORY ${folder})
    foreach(source IN LISTS arg_SOURCES)
        cmake_path(ABSOLUTE_PATH source)
        cmake_path(GET source FILENAME source_name)
        set(object ${folder}/${source_name}.o)
        list(APPEND objects ${object})
        add_custom_command(OUTPUT ${object} DEPENDS ${source} ${blobs} DEPFILE ${object}.d VERBATIM
            COMMAND ${VEXA_M68K_CC} ${vexa_m68k_flags} ${blob_flags} -MD -MF ${object}.d -c ${source} -o ${object})
    endforeach()

    add_custom_command(OUTPUT ${file} DEPENDS ${objects} ${arg_LINKER_SCRIPT} VERBATIM
        COMMAND ${VEXA_M68K_CC} -m68000 -nostdlib -static -T ${arg_LINKER_SCRIPT} ${objects} -o ${folder}/image.elf
            -Wl,--gc-sections,--build-id=none,--no-warn-rwx-segments,-z,noexecstack
        COMMAND ${VEXA_M68K_OBJCOPY} -O binary ${padding} ${folder}/image.elf ${file})
    vexa_demo_file(${file})
endfunction()

# A Z80 program that runs from address 0, in the current build folder, to name among an image's BLOBS:
#   vexa_z80_blob(FILE SOURCE file [INCLUDES file...])
function(vexa_z80_blob file)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE" "INCLUDES")
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    cmake_path(ABSOLUTE_PATH arg_SOURCE)
    add_custom_command(OUTPUT ${file} DEPENDS ${arg_SOURCE} ${arg_INCLUDES} VERBATIM
        COMMAND ${VEXA_Z80_AS} --fatal-warnings -I ${PROJECT_SOURCE_DIR} ${arg_SOURCE} -o ${file}.o
        COMMAND ${VEXA_Z80_LD} -Ttext=0 -e 0 ${file}.o -o ${file}.coff
        COMMAND ${VEXA_Z80_OBJCOPY} -O binary -j .text ${file}.coff ${file})
endfunction()
