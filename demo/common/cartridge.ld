/* A program that runs from ROM at address 0, with its variables and stack in work RAM. */
ENTRY(start)

MEMORY {
    rom (rx) : ORIGIN = 0x000000, LENGTH = 128K
    ram (rw) : ORIGIN = 0xff0000, LENGTH = 60K /* the rest is stack */
}

SECTIONS {
    .text : {
        KEEP(*(.vectors))
        . = 0x100;
        KEEP(*(.header))
        . = 0x200;
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
    } > rom

    .data : {
        data_start = .;
        *(.data .data.*)
        . = ALIGN(4);
        data_end = .;
    } > ram AT > rom
    data_in_rom = LOADADDR(.data);

    .bss (NOLOAD) : {
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        bss_end = .;
    } > ram

    stack_top = 0xfffe00;
    /DISCARD/ : { *(.comment .note.* .eh_frame) }
}
