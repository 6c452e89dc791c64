/* The disc's program, at the address that the BIOS loads it to. Nothing clears its variables. */
ENTRY(play)

SECTIONS {
    .image 0x10000 : {
        *(.text.play)
        *(.text .text.* .rodata .rodata.* .data .data.*)
    }
    .bss (NOLOAD) : { *(.bss .bss.* COMMON) }
    /DISCARD/ : { *(.comment .note.* .eh_frame) }
}
