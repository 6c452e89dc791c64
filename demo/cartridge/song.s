; "Evening Flight": two toms count it in, and then sixteen bars go round.

        .include "demo/common/music_driver.s"
        .include "demo/common/drums.s"

fm_tracks:
        fm_track 5, bell, tacet         ; for the game's chimes
        fm_track 1, lead, melody
        fm_track 2, bass, bass_line
        fm_track 3, left_strings, upper_harmony
        fm_track 4, right_strings, lower_harmony
psg_tracks:
        tone_track 1, pluck, arpeggio
        tone_track 2, soft_pluck, arpeggio_echo
        noise_track hi_hat, hi_hats
other_tracks:
        track   drum_note, 0, 0, drumming
tracks_end:

;                multiple, detune, level, attack, decay, sustain, fade, release
lead:   voice   4, 3, CENTRE, 2
        operator 1, 0, 33, 24, 7, 2, 3, 5
        operator 1, 0, 12, 22, 6, 1, 4, 6
        operator 3, 0, 42, 31, 12, 5, 6, 5
        operator 1, 2, 18, 28, 8, 3, 6, 6
bass:   voice   4, 4, CENTRE
        operator 1, 0, 25, 31, 11, 3, 6, 8
        operator 1, 0, 10, 28, 7, 2, 6, 9
        operator 1, 0, 38, 31, 12, 4, 6, 8
        operator 2, 0, 24, 28, 10, 3, 8, 9
bell:   voice   4, 0, CENTRE
        operator 7, 0, 44, 31, 14, 15, 0, 6
        operator 2, 0, 18, 31, 12, 15, 0, 6
        operator 3, 0, 46, 31, 10, 15, 0, 6
        operator 1, 0, 18, 31, 11, 15, 0, 6

        .macro  strings pan
        voice   4, 5, \pan
        operator 1, 2, 34, 18, 0, 0, 0, 4
        operator 1, 2, 26, 13, 4, 1, 0, 6
        operator 1, 6, 38, 18, 0, 0, 0, 4
        operator 1, 6, 28, 12, 4, 1, 0, 6
        .endm
left_strings:   strings LEFT
right_strings:  strings RIGHT

pluck:          envelope 6, 6, 7, 8, 9, 10, 11, 12, 12, 13, 13, 14, 15
soft_pluck:     envelope 11, 11, 12, 12, 13, 13, 14, 14, 15
hi_hat:         envelope 8, 11, 13, 15

; ---- Scores

; Plays a pattern on the root of each bar's chord. The patterns are written on C.
        .macro  follow_chords major, minor, lead_in=count_in
        play    \lead_in
round\@:
        play    \major, 5               ; F
        play    \major, 7               ; G
        play    \minor, 4               ; E minor
        play    \minor, 9               ; A minor
        play    \minor, 2               ; D minor
        play    \major, 7               ; G
        play    \major, 0               ; C
        play    \major, 0
        repeat_from round\@
        .endm

        .macro  go_round pattern, lead_in=count_in
        play    \lead_in
round\@:
        play    \pattern
        repeat_from round\@
        .endm

tacet:          go_round endless_rest
melody:         go_round tune
upper_harmony:  go_round upper_voice
lower_harmony:  go_round lower_voice
bass_line:      follow_chords bass_bar, bass_bar
arpeggio:       follow_chords major_bar, minor_bar
arpeggio_echo:  follow_chords major_bar, minor_bar, late_count_in
hi_hats:        go_round hi_hat_beat
drumming:       go_round drum_bars, toms

; ---- Patterns

count_in:       notes   REST,4
                end_pattern
late_count_in:  notes   REST,7
                end_pattern
endless_rest:   notes   REST,255
                end_pattern

tune:   notes   E5,6, C5,2, A4,4, C5,2, E5,2
        notes   D5,6, B4,2, G4,4, B4,2, D5,2
        notes   G5,6, E5,2, D5,3, B4,3, D5,2
        notes   C5,3, D5,3, E5,8, REST,2
        notes   F5,6, E5,2, D5,4, A4,2, C5,2
        notes   B4,3, C5,3, D5,6, G5,4
        notes   E5,12, D5,2, C5,2
        notes   G4,8, REST,2, G4,2, A4,2, C5,2

        notes   A5,6, G5,2, E5,4, C5,2, E5,2
        notes   G5,6, E5,2, D5,4, B4,2, D5,2
        notes   E5,3, G5,3, B5,6, A5,2, G5,2
        notes   A5,6, E5,8, REST,2
        notes   F5,3, E5,3, D5,2, A5,6, F5,2
        notes   G5,3, F5,3, E5,2, D5,4, B4,2, D5,2
        notes   C5,24, REST,8
        end_pattern

;               F      G      Em     Am     Dm     G      C
upper_voice:
        notes   E4,16, D4,16, D4,16, E4,16, F4,16, D4,16, E4,32
        end_pattern
lower_voice:
        notes   A3,16, B3,16, G3,16, C4,16, A3,16, B3,16, G3,32
        end_pattern

bass_bar:
        notes   C2,3, C2,2, REST,1, C2,2, C2,3, G2,3, C3,2
        end_pattern
major_bar:
        notes   C4,2, G4,2, C5,2, E5,2, G5,2, E5,2, C5,2, G4,2
        end_pattern
minor_bar:
        notes   C4,2, G4,2, C5,2, Eb5,2, G5,2, Eb5,2, C5,2, G4,2
        end_pattern

hi_hat_beat:
        notes   REST,2, HISS,4, HISS,1, HISS,1
        end_pattern
toms:   notes   HIGH_TOM,2, LOW_TOM,2
        end_pattern
drum_bars:
        .rept   3
        notes   KICK,4, SNARE,2, KICK,2, KICK,4, SNARE,4
        .endr
        notes   KICK,4, SNARE,2, KICK,2, KICK,2, SNARE,2, HIGH_TOM,2, LOW_TOM,2
        end_pattern
