/* The canvas's two kinds of line, on which start-up spends most of its time. */

/* The low word of each argument. */
#define ARGUMENT(number, pushed) (4 * (number) + 2 + (pushed))(sp)

        .macro  times_four register
        add.w   \register, \register
        add.w   \register, \register
        .endm

/* Points a0 at the row of eight pixels that lies in strip `strip` and on line `y`. Spoils `strip`. */
        .macro  find_row strip, y
        times_four \strip
        lea     canvas_strips, a0
        move.l  (a0, \strip\().w), a0
        move.w  \y, \strip
        times_four \strip
        add.w   \strip, a0
        .endm

/* Paints the pixels of mask d2 in the row at a0 with d3. Spoils d0. */
        .macro  blend
        move.l  (a0), d0
        eor.l   d3, d0
        and.l   d2, d0
        eor.l   d0, (a0)
        .endm

        .text
        .globl  canvas_column, canvas_span, kEightOf

kEightOf:
        .irp    colour, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
        .long   \colour * 0x11111111
        .endr

/* (left, right, y, colour) */
canvas_span:
        move.l  d2, -(sp)
        move.l  d3, a1
        move.w  ARGUMENT(4, 4), d3
        times_four d3
        move.l  kEightOf(pc, d3.w), d3
        move.w  ARGUMENT(1, 4), d0
        move.w  ARGUMENT(2, 4), d1
        sub.w   d0, d1
        ble.s   done
        moveq   #7, d2
        and.w   d0, d2
        add.w   d2, d1                  /* pixels from the strip's left edge to the span's end */
        times_four d2
        move.l  pixels_from(pc, d2.w), d2
        lsr.w   #3, d0
        find_row d0, ARGUMENT(3, 4)
        subq.w  #8, d1
        ble.s   last_strip
        blend
        move.w  canvas_strip_bytes, d0
        moveq   #-1, d2
        bra.s   next_strip
whole_strip:
        move.l  d3, (a0)
next_strip:
        add.w   d0, a0
        subq.w  #8, d1
        bgt.s   whole_strip
last_strip:
        times_four d1                   /* from -7 to 0: how far the span ends before the strip does */
        move.l  pixels_end(pc, d1.w), d0
        not.l   d0
        and.l   d0, d2
        blend
done:   move.l  a1, d3
        move.l  (sp)+, d2
        rts

pixels_from:
        .long   0xffffffff, 0x0fffffff, 0x00ffffff, 0x000fffff, 0x0000ffff, 0x00000fff, 0x000000ff, 0x0000000f
pixels_end:
        .long   0

/* (x, top, bottom, colour) */
canvas_column:
        move.l  d2, a1
        move.w  ARGUMENT(1, 0), d0
        lsr.w   #3, d0
        find_row d0, ARGUMENT(2, 0)
        move.w  ARGUMENT(4, 0), d2
        moveq   #~0x0f, d1              /* the other pixel of the byte */
        moveq   #7, d0
        and.w   ARGUMENT(1, 0), d0
        lsr.w   #1, d0
        bcs.s   found_pixel
        not.b   d1
        lsl.b   #4, d2
found_pixel:
        add.w   d0, a0
        move.w  ARGUMENT(3, 0), d0
        sub.w   ARGUMENT(2, 0), d0
        bgt.s   count_line
        bra.s   column_done
next_line:
        and.b   d1, (a0)
        or.b    d2, (a0)
        addq.w  #4, a0
count_line:
        dbra    d0, next_line
column_done:
        move.l  a1, d2
        rts
