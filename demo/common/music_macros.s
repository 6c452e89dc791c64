; How a song is written for music_driver.s.

; Notes are named C1, Cs1, D1, Eb1 and so on up to B7, and count semitones from C0.
        .macro  name_octaves name, semitone
        .irp    octave, 1, 2, 3, 4, 5, 6, 7
        .equ    \name\octave, 12 * \octave + \semitone
        .endr
        .endm
        .set    step, 0
        .irp    name, C, Cs, D, Eb, E, F, Fs, G, Ab, A, Bb, B
        name_octaves \name, step
        .set    step, step + 1
        .endr
        .equ    REST, 0xfe
        .equ    PATTERN_END, 0xff

; A pattern is pairs of a note and its length in rows, which are sixteenths.
        .macro  notes pairs:vararg
        .byte   \pairs
        .endm
        .macro  end_pattern
        .byte   PATTERN_END
        .endm

; A score is a list of patterns, each moved by some semitones, that ends by going back into itself.
        .macro  play pattern, semitones=0
        .word   \pattern
        .byte   \semitones
        .endm
        .macro  repeat_from place
        .word   0, \place
        .endm

; A track plays a score on one channel.
        .equ    TRACK_PLAYER, 0         ; the routine that takes its notes
        .equ    TRACK_CHANNEL, 2        ; as the chip numbers it
        .equ    TRACK_SOUND, 3          ; an FM voice or a PSG envelope
        .equ    TRACK_SCORE, 5
        .equ    TRACK_PATTERN, 7
        .equ    TRACK_ENVELOPE, 9
        .equ    TRACK_SEMITONES, 11
        .equ    TRACK_ROWS_LEFT, 12
        .equ    TRACK_SIZE, 13
        .macro  track player, channel, sound, score
        .word   \player
        .byte   \channel
        .word   \sound, \score, no_pattern, silence
        .byte   0, 1
        .endm

; The FM chip has channels 1 to 6; the PSG has tones 1 to 3, and noise.
        .macro  fm_track channel, voice, score
        track   fm_note, (\channel-1+\channel/4), \voice, \score
        .endm
        .macro  tone_track channel, envelope, score
        track   tone_note, (PSG_LATCH|((\channel-1)<<5)), \envelope, \score
        .endm
        .macro  noise_track envelope, score
        track   noise_note, PSG_NOISE, \envelope, \score
        .endm

; The notes of the noise track.
        .equ    HISS, 4
        .equ    RUSTLE, 5

; An FM voice is followed by its operators 1 to 4. A level of 0 is the loudest, a rate of 0 the slowest.
        .equ    LEFT, 0x80
        .equ    RIGHT, 0x40
        .equ    CENTRE, LEFT | RIGHT
        .macro  voice algorithm, feedback, pan, vibrato=0
        .byte   (\feedback << 3) | \algorithm, \pan | \vibrato
        .endm
        .macro  operator multiple, detune, level, attack, decay, sustain, fade, release
        .byte   (\detune << 4) | \multiple, \level, \attack, \decay, \fade, (\sustain << 4) | \release
        .endm

; A PSG envelope is an attenuation for each frame, 0 to 15. The last one holds.
        .equ    ENVELOPE_END, 0xff
        .macro  envelope steps:vararg
        .byte   \steps, ENVELOPE_END
        .endm
