; Drums on the DAC, from samples that the assembler works out.

; A sample takes this many of the Z80's 3,579,545 cycles a second.
        .equ    SAMPLE_CYCLES, 362
        .equ    SAMPLE_RATE, 3579545 / SAMPLE_CYCLES
        .equ    SAMPLE_END, 0
        .equ    AT_REST, 128
        .equ    DAC_ON, 0x80

; The notes of the drum track.
        .equ    KICK, 0
        .equ    SNARE, 1
        .equ    HIGH_TOM, 2
        .equ    LOW_TOM, 3
drums:  .word   kick, snare, high_tom, low_tom

drum_note:
        cp      REST
        ret     z
        ld      hl, drums
        call    look_up_note
        ld      (struck), hl
        ret

; Set by the interrupt, taken and cleared by the loop below; no sample lies in the first 256 bytes.
struck: .word   0

background:
        di
        ld      de, (FM_DAC << 8) | AT_REST
        call    write_fm
        ld      de, (FM_DAC_ENABLE << 8) | DAC_ON
        call    write_fm
        call    address_dac
        ei
        ld      hl, no_drum
next_sample:                            ; cycles
        ld      a, (struck + 1)         ; 13
        or      a                       ;  4
        call    nz, take_struck         ; 10
        ld      a, (hl)                 ;  7
        or      a                       ;  4
        jr      z, next_sample          ;  7
        ld      (FM_DATA), a            ; 13
        inc     hl                      ;  6
        ld      b, 22                   ;  7
pause:  djnz    pause                   ; 13 each, less 5
        jp      next_sample             ; 10

take_struck:
        ld      hl, (struck)
        xor     a
        ld      (struck + 1), a
        ret

; A tone that glides from one pitch to another, in Hz, with some noise, and dies away. Levels add up to
; at most 127.
        .macro  drum samples, first_pitch, last_pitch, tone, noise
        .set    phase, 0
        .set    hiss, 0
        .set    dice, 1
        .set    remaining, \samples
        .rept   \samples
        .set    fade, 256 * remaining * remaining / (\samples * \samples)
        .set    pitch, 256 * \last_pitch + (\first_pitch - \last_pitch) * fade * fade * fade / 65536
        .set    phase, (phase + 256 * pitch / SAMPLE_RATE) & 0xffff
        .set    arch, (phase & 0x7fff) * (0x8000 - (phase & 0x7fff)) / 0x100000
        .set    wave, arch * (1 - 2 * (phase >> 15))
        .set    dice, (dice * 25173 + 13849) & 0xffff
        .set    hiss, (hiss + (dice >> 7) - 256) / 2
        .byte   AT_REST + (wave * \tone + hiss * \noise) * fade / 65536
        .set    remaining, remaining - 1
        .endr
        .byte   AT_REST, SAMPLE_END
        .endm

kick:           drum 1300, 170, 52, 120, 0
snare:          drum 1200, 260, 185, 42, 80
high_tom:       drum 1200, 220, 220, 90, 0
low_tom:        drum 1300, 165, 165, 100, 0
no_drum:        .byte SAMPLE_END
