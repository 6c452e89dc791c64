; "Every Line": five FM channels, a PSG tone and its noise, and drums on the DAC that seldom rest.

        .include "demo/common/music_driver.s"
        .include "demo/common/drums.s"

fm_tracks:
        fm_track 1, lead, melody
        fm_track 2, bass, bass_line
        fm_track 3, left_pad, upper_harmony
        fm_track 4, right_pad, lower_harmony
        fm_track 5, pluck, arpeggio
psg_tracks:
        tone_track 1, blip, high_arpeggio
        noise_track hat, hi_hats
other_tracks:
        track   drum_note, 0, 0, drumming
tracks_end:

;                multiple, detune, level, attack, decay, sustain, fade, release
lead:   voice   4, 5, CENTRE, 2
        operator 1, 0, 30, 26, 7, 2, 3, 5
        operator 1, 3, 14, 24, 6, 1, 4, 6
        operator 2, 0, 40, 31, 12, 5, 6, 5
        operator 1, 5, 16, 28, 8, 3, 6, 6
bass:   voice   0, 6, CENTRE
        operator 1, 0, 28, 31, 12, 4, 6, 8
        operator 2, 0, 30, 31, 10, 3, 6, 8
        operator 1, 0, 34, 31, 12, 4, 6, 8
        operator 1, 0, 10, 31, 9, 3, 7, 9
pluck:  voice   7, 0, CENTRE
        operator 1, 0, 30, 31, 14, 8, 8, 7
        operator 2, 0, 34, 31, 15, 10, 8, 7
        operator 3, 0, 40, 31, 15, 10, 8, 7
        operator 4, 0, 44, 31, 15, 10, 8, 7

        .macro  pad pan
        voice   4, 4, \pan, 1
        operator 1, 1, 32, 16, 0, 0, 0, 4
        operator 1, 1, 24, 12, 4, 1, 0, 6
        operator 2, 5, 36, 16, 0, 0, 0, 4
        operator 1, 5, 26, 12, 4, 1, 0, 6
        .endm
left_pad:       pad LEFT
right_pad:      pad RIGHT

blip:   envelope 5, 7, 9, 11, 13, 15
hat:    envelope 7, 10, 13, 15

; ---- Scores

; A minor, F, C and G, a bar each. The patterns are written on C.
        .macro  follow_chords major, minor, semitones=0
round\@:
        play    \minor, (\semitones+9)
        play    \major, (\semitones+5)
        play    \major, \semitones
        play    \major, (\semitones+7)
        repeat_from round\@
        .endm

        .macro  go_round pattern
round\@:
        play    \pattern
        repeat_from round\@
        .endm

melody:         go_round tune
upper_harmony:  go_round upper_voice
lower_harmony:  go_round lower_voice
bass_line:      follow_chords bass_bar, bass_bar, -12
arpeggio:       follow_chords major_bar, minor_bar
high_arpeggio:  follow_chords major_bar, minor_bar, 12
hi_hats:        go_round hat_bar
drumming:       go_round drum_bar

; ---- Patterns

;               Am                      F               C                       G
tune:   notes   A4,4, C5,4, E5,6, D5,2, C5,4, A4,4, F4,8, G4,4, C5,4, E5,4, G5,4, D5,8, B4,4, G4,4
        notes   E5,4, A5,4, G5,4, E5,4, F5,6, E5,2, C5,8, E5,6, D5,2, C5,4, G4,4, B4,8, D5,4, REST,4
        end_pattern
upper_voice:
        notes   E4,16, F4,16, E4,16, D4,16
        end_pattern
lower_voice:
        notes   C4,16, A3,16, G3,16, B3,16
        end_pattern

bass_bar:
        notes   C3,2, C4,2, C3,2, C4,2, C3,2, C4,2, G3,2, Bb3,2
        end_pattern
major_bar:
        .rept   4
        notes   C4,1, E4,1, G4,1, C5,1
        .endr
        end_pattern
minor_bar:
        .rept   4
        notes   C4,1, Eb4,1, G4,1, C5,1
        .endr
        end_pattern

hat_bar:
        notes   HISS,1, HISS,1, RUSTLE,1, HISS,1
        end_pattern
; A drum on every row, so that the DAC is seldom silent.
drum_bar:
        notes   KICK,1, LOW_TOM,1, SNARE,1, LOW_TOM,1, KICK,1, KICK,1, SNARE,1, HIGH_TOM,1
        notes   KICK,1, LOW_TOM,1, SNARE,1, LOW_TOM,1, KICK,1, SNARE,1, HIGH_TOM,1, LOW_TOM,1
        end_pattern
