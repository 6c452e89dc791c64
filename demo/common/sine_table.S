/* Each half of the wave is a ratio of two parabolas, which is right to within two parts in a thousand. */

        .section .rodata.kSine
        .globl  kSine
kSine:
        .irp    sign, 1, -1
        .set    angle, 0
        .rept   128
        .set    parabola, angle * (128 - angle)
        .byte   \sign * (127 * 16 * parabola / (5 * 128 * 128 - 4 * parabola))
        .set    angle, angle + 1
        .endr
        .endr
