; Plays a song on the FM chip and the PSG from the vertical interrupt. The program that includes this gives:
;   fm_tracks, psg_tracks, other_tracks, tracks_end   one table of tracks, in three sections
;   background    what the Z80 does in between, for ever. The FM chip's address is that of the DAC.

        .include "demo/common/music_macros.s"

        .equ    STACK_TOP, 0x2000
        .equ    FM_PORTS, 0x4000        ; address and data for channels 1-3, then for channels 4-6
        .equ    FM_DATA, 0x4001
        .equ    PSG_PORT, 0x7f11

        .equ    FM_LFO, 0x22
        .equ    FM_KEY, 0x28
        .equ    FM_DAC, 0x2a
        .equ    FM_DAC_ENABLE, 0x2b
        .equ    FM_OPERATOR, 0x30       ; six registers, 0x10 apart
        .equ    FM_PITCH_LOW, 0xa0
        .equ    FM_PITCH_HIGH, 0xa4
        .equ    FM_ALGORITHM, 0xb0
        .equ    FM_PAN, 0xb4
        .equ    LFO_6_HZ, 0x0a
        .equ    ALL_OPERATORS, 0xf0
        .equ    SECOND_HALF_BIT, 2      ; of a channel's number

        .equ    PSG_LATCH, 0x80
        .equ    PSG_NOISE, 0xe0
        .equ    PSG_ATTENUATION, 0x10

        di
        ld      sp, STACK_TOP
        jp      start

; The 68000's side is in music.c.
        .org    0x10
frames_per_row: .byte 0
cue:            .byte 0                 ; a note for the first FM track, taken and cleared within a frame

        .org    0x38
        push    af
        push    bc
        push    de
        push    hl
        call    take_cue
        ld      hl, frames_left
        dec     (hl)
        call    z, next_row
        call    step_envelopes
        call    address_dac
        pop     hl
        pop     de
        pop     bc
        pop     af
        ei
        ret

frames_left:    .byte 1
no_pattern:     end_pattern
silence:        envelope 15

; Calls a routine with ix at each track from `first` up to `end`.
        .macro  for_tracks first, end, routine
        ld      ix, \first
        ld      b, (\end - \first) / TRACK_SIZE
each\@: push    bc
        call    \routine
        ld      bc, TRACK_SIZE
        add     ix, bc
        pop     bc
        djnz    each\@
        .endm

        .macro  load_hl field
        ld      l, (ix + \field)
        ld      h, (ix + \field + 1)
        .endm
        .macro  store_hl field
        ld      (ix + \field), l
        ld      (ix + \field + 1), h
        .endm

start:  ld      de, (FM_LFO << 8) | LFO_6_HZ
        call    write_fm
        for_tracks fm_tracks, psg_tracks, load_voice
        call    address_dac
        im      1
        ei
        jp      background

take_cue:
        ld      hl, cue
        ld      a, (hl)
        or      a
        ret     z
        ld      (hl), 0
        ld      ix, fm_tracks
        jp      fm_note

; ---- Scores and patterns

next_row:
        ld      a, (frames_per_row)
        ld      (frames_left), a
        for_tracks fm_tracks, tracks_end, step_track
        ret

step_track:
        dec     (ix + TRACK_ROWS_LEFT)
        ret     nz
        load_hl TRACK_PATTERN
        ld      a, (hl)
        cp      PATTERN_END
        call    z, next_pattern
        ld      a, (hl)
        inc     hl
        ld      b, (hl)
        inc     hl
        store_hl TRACK_PATTERN
        ld      (ix + TRACK_ROWS_LEFT), b
        load_hl TRACK_PLAYER
        cp      REST
        jr      z, to_player
        add     a, (ix + TRACK_SEMITONES)
to_player:
        jp      (hl)

; Returns the pattern in hl.
next_pattern:
        load_hl TRACK_SCORE
read_score:
        ld      e, (hl)
        inc     hl
        ld      d, (hl)
        inc     hl
        ld      a, d
        or      e
        ld      a, (hl)
        inc     hl
        jr      nz, found_pattern
        ld      h, (hl)
        ld      l, a
        jr      read_score
found_pattern:
        ld      (ix + TRACK_SEMITONES), a
        store_hl TRACK_SCORE
        ex      de, hl
        ret

; Looks note a up in the twelve words at hl. Returns the word in hl and the octave in b.
look_up_note:
        ld      b, -1
next_octave:
        inc     b
        sub     12
        jr      nc, next_octave
        add     a, 12
        add     a, a
        ld      e, a
        ld      d, 0
        add     hl, de
        ld      a, (hl)
        inc     hl
        ld      h, (hl)
        ld      l, a
        ret

; ---- The FM chip

        .macro  wait_for_fm
busy\@: ld      a, (FM_PORTS)
        rlca
        jr      c, busy\@
        .endm

address_dac:
        wait_for_fm
        ld      a, FM_DAC
        ld      (FM_PORTS), a
        ret

; Both write e to register d: the first of the track's channel, the second of the whole chip.
write_channel:
        push    hl
        push    de
        ld      hl, FM_PORTS
        ld      a, (ix + TRACK_CHANNEL)
        bit     SECOND_HALF_BIT, a
        jr      z, add_channel
        ld      l, 2
add_channel:
        and     3
        add     a, d
        ld      d, a
        jr      write_ports
write_fm:
        push    hl
        push    de
        ld      hl, FM_PORTS
write_ports:
        wait_for_fm
        ld      (hl), d
        inc     hl
        ld      (hl), e
        pop     de
        pop     hl
        ret

load_voice:
        load_hl TRACK_SOUND
        ld      d, FM_ALGORITHM
        call    load_register
        ld      d, FM_PAN
        call    load_register
        .irp    place, 0, 8, 4, 12      ; the chip has operators 2 and 3 the other way round
        ld      d, FM_OPERATOR + \place
        call    load_operator
        .endr
        ret

load_operator:
        ld      b, 6
next_register:
        call    load_register
        ld      a, d
        add     a, 0x10
        ld      d, a
        djnz    next_register
        ret

load_register:
        ld      e, (hl)
        inc     hl
        jp      write_channel

fm_note:
        ld      c, a
        ld      d, FM_KEY
        ld      e, (ix + TRACK_CHANNEL)
        call    write_fm
        ld      a, c
        cp      REST
        ret     z
        ld      hl, fm_pitches
        call    look_up_note
        ld      a, b
        add     a, a
        add     a, a
        add     a, a
        or      h
        ld      e, a
        ld      d, FM_PITCH_HIGH
        call    write_channel
        ld      e, l
        ld      d, FM_PITCH_LOW
        call    write_channel
        ld      a, (ix + TRACK_CHANNEL)
        or      ALL_OPERATORS
        ld      e, a
        ld      d, FM_KEY
        jp      write_fm

; From C to B; the octave is the chip's block.
fm_pitches:
        .word   644, 682, 723, 766, 811, 859, 910, 965, 1022, 1083, 1147, 1215

; ---- The PSG

tone_note:
        cp      REST
        jr      z, psg_rest
        ld      hl, tone_periods
        call    look_up_note
halve:  srl     h
        rr      l
        djnz    halve
        jr      nc, write_period
        inc     hl
write_period:
        ld      a, l
        and     0x0f
        or      (ix + TRACK_CHANNEL)
        ld      (PSG_PORT), a
        .rept   4
        add     hl, hl
        .endr
        ld      a, h
        jr      psg_attack

noise_note:
        cp      REST
        jr      z, psg_rest
        or      PSG_NOISE
psg_attack:
        ld      (PSG_PORT), a
        load_hl TRACK_SOUND
        jr      set_envelope
psg_rest:
        ld      hl, silence
set_envelope:
        store_hl TRACK_ENVELOPE
        ret

step_envelopes:
        for_tracks psg_tracks, other_tracks, step_envelope
        ret

step_envelope:
        load_hl TRACK_ENVELOPE
        ld      a, (hl)
        cp      ENVELOPE_END
        ret     z
        or      (ix + TRACK_CHANNEL)
        or      PSG_ATTENUATION
        ld      (PSG_PORT), a
        inc     hl
        jr      set_envelope

; From C to B in octave 0. The chip's ten bits reach down to A2.
tone_periods:
        .word   6841, 6457, 6095, 5753, 5430, 5125, 4837, 4566, 4310, 4068, 3839, 3624
