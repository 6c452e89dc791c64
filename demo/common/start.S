/* The vectors, and the way from power-on to main(), which starts with interrupts masked. */

#define VERSION 0xa10001
#define VERSION_REVISION 0x0f
#define TMSS 0xa14000
#define TMSS_KEY 0x53454741
#define INTERRUPTS_MASKED 0x2700

        .section .vectors, "a"
        .long   stack_top, start
        .rept   22                      /* errors */
        .long   crash
        .endr
        .long   ignore, ignore, ignore, ignore, on_hblank, ignore, vblank, ignore
        .rept   32                      /* traps */
        .long   crash
        .endr

        .text
        .globl  start
start:  move.w  #INTERRUPTS_MASKED, sr
        /* Every revision but the first keeps its VDP locked until it is given the key. */
        moveq   #VERSION_REVISION, d0
        and.b   VERSION, d0
        beq.s   1f
        move.l  #TMSS_KEY, TMSS

1:      lea     data_in_rom, a0
        lea     data_start, a1
        bra.s   3f
2:      move.l  (a0)+, (a1)+
3:      cmpa.l  #data_end, a1
        blo.s   2b
        bra.s   5f
4:      clr.l   (a1)+
5:      cmpa.l  #bss_end, a1
        blo.s   4b

        jsr     main
crash:  stop    #INTERRUPTS_MASKED
        bra.s   crash

vblank: movem.l d0-d1/a0-a1, -(sp)
        jsr     on_vblank
        addq.w  #1, vblank_count
        movem.l (sp)+, d0-d1/a0-a1
        .weak   on_hblank
on_hblank:
ignore: rte

        .weak   on_vblank
on_vblank:
        rts

        .bss
        .balign 2
        .globl  vblank_count
vblank_count:
        .space  2
