; Keeps all six FM channels and the whole PSG sounding, and the Z80 at work between its interrupts.

        .include "demo/common/music_driver.s"

        .equ    ROM_WINDOW, 0x8000
        .equ    BANK_PORT, 0x6000
        .equ    ECHO_LINE, 0x1e00

fm_tracks:
        fm_track 1, chain_voice, high_score
        fm_track 2, chain_voice, low_score
        fm_track 3, pair_voice, middle_score
        fm_track 4, pair_voice, high_score
        fm_track 5, fan_voice, middle_score
        fm_track 6, fan_voice, low_score
psg_tracks:
        tone_track 1, held, high_score
        tone_track 2, held, middle_score
        tone_track 3, held, top_score
        noise_track held, noise_score
other_tracks:
tracks_end:

;                multiple, detune, level, attack, decay, sustain, fade, release
chain_voice:
        voice   0, 5, CENTRE, 2
        operator 1, 0, 34, 28, 8, 2, 2, 7
        operator 2, 1, 38, 28, 7, 2, 2, 7
        operator 1, 5, 30, 28, 6, 2, 2, 7
        operator 1, 0, 14, 28, 6, 1, 2, 7
pair_voice:
        voice   4, 4, LEFT
        operator 2, 3, 30, 26, 8, 2, 2, 7
        operator 1, 3, 22, 26, 6, 1, 2, 7
        operator 3, 7, 34, 26, 8, 2, 2, 7
        operator 1, 7, 22, 26, 6, 1, 2, 7
fan_voice:
        voice   5, 6, RIGHT
        operator 1, 0, 28, 20, 6, 2, 2, 7
        operator 1, 1, 24, 24, 6, 1, 2, 7
        operator 2, 5, 26, 24, 6, 1, 2, 7
        operator 1, 0, 24, 24, 6, 1, 2, 7

held:   envelope 6, 6, 7, 7, 8, 8, 9

        .macro  score name, pattern, semitones
\name:  play    \pattern, \semitones
        play    \pattern, (\semitones+5)
        repeat_from \name
        .endm
        score   top_score, quick, 12
        score   high_score, quick, 0
        score   middle_score, slow, 0
        score   low_score, slow, -24
noise_score:
        play    beat
        repeat_from noise_score

quick:  notes   C5,1, E5,1, G5,1, E5,1, D5,1, G5,1, B4,1, G4,1
        end_pattern
slow:   notes   C4,2, G4,2, E4,3, G4,1
        end_pattern
beat:   notes   HISS,1, HISS,1, RUSTLE,2
        end_pattern

; Works as a driver does that plays samples: it reads the cartridge through the bank window, mixes in an
; echo and feeds the DAC. The DAC stays switched off, since it would silence the sixth channel.
background:
        xor     a
        ld      b, 9
select_first_bank:
        ld      (BANK_PORT), a
        djnz    select_first_bank
        ld      de, ROM_WINDOW
        ld      iy, ECHO_LINE
next_block:
        ld      hl, ECHO_LINE
        ld      b, 0
next_sample:
        ld      a, (de)
        inc     de
        res     4, d                    ; stays within the first 4 KB
        srl     a
        ld      c, (hl)
        srl     c
        add     a, c
        ld      (hl), a
        inc     l
        call    track_peak
        ld      c, a
        wait_for_fm
        ld      a, c
        ld      (FM_DATA), a
        djnz    next_sample
        dec     (iy - 1)
        jr      next_block

track_peak:
        cp      (iy - 1)
        ret     c
        ld      (iy - 1), a
        ret
