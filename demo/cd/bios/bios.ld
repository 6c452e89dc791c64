/* The sub CPU's BIOS. It runs where it is loaded, so its variables are part of the image. */
ENTRY(start)

SECTIONS {
    .image 0 : {
        KEEP(*(.vectors))
        . = 0x200; /* the main CPU protects the vectors from writes */
        *(.text .text.* .rodata .rodata.* .data .data.* .bss .bss.* COMMON)
        . = ALIGN(4);
    }
    /DISCARD/ : { *(.comment .note.* .eh_frame) }
}
