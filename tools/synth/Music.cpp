/*
 * Writes the game's music as data. Chord names and note strings go in, and Piece objects holding
 * timed notes for several instruments come out, with no sound made here. ParseChord turns a name
 * into a root and intervals, Voicing and Root turn those into MIDI notes, and the public builders
 * place the notes bar by bar at four beats to the bar. Tunes go through Melody instead and have to
 * match the chord lists in length by hand. The functions share no mutable state, so they can be
 * called in any order and from several threads.
 */
#include "Music.h"

#include <cmath>
#include <string>
#include <vector>

namespace synth {

namespace {

// A chord by name ("Dm", "Bb", "A7", "F#dim"): its root's pitch class and its intervals.
struct Chord
{
    // Pitch class, 0 for C up to 11 for B; the octave is chosen later by Voicing or Root.
    int root { 0 };
    // Semitones above the root in rising order. The third entry is the chord's fifth (6 or 7),
    // which the bass and timpani lines read by index.
    std::vector<int> intervals;
};

// Splits the name after its root letter and optional accidental, then looks up the rest. "F#dim"
// gives root 6 with 0, 3, 6. An unknown suffix falls through to a major triad without an error,
// while a bad root letter makes NoteNumber throw.
Chord ParseChord(const std::string& name)
{
    std::size_t length = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b'))
        length = 2;
    Chord chord;
    // NoteNumber needs an octave digit, so "0" is added and the remainder drops it again: "Bb0" is
    // 22, which leaves 10.
    chord.root = static_cast<int>(NoteNumber(name.substr(0, length) + "0")) % 12;
    const std::string quality = name.substr(length);
    if (quality == "m")
        chord.intervals = { 0, 3, 7 };
    else if (quality == "7")
        chord.intervals = { 0, 4, 7, 10 };
    else if (quality == "dim")
        chord.intervals = { 0, 3, 6 };
    else if (quality == "sus")
        chord.intervals = { 0, 5, 7 };
    else
        chord.intervals = { 0, 4, 7 };
    return chord;
}

// The chord's tones from the lowest at or above floor, count of them going up.
std::vector<double> Voicing(const Chord& chord, int floor, int count)
{
    std::vector<double> notes;
    // The highest note of the root's pitch class that is not above floor. Adding 12 before the
    // second remainder keeps the distance in 0..11 even when floor is below the root. For A (root
    // 9) and floor 50 the distance is 5, so base is 45.
    int base = floor - ((floor - chord.root) % 12 + 12) % 12;
    // Climbs octave by octave, skipping tones below floor: A from 50 skips 45 and 49 and gives 52,
    // 57, 61, 64. The chord must have intervals, since an empty list would never fill the count.
    for (int octave = 0; static_cast<int>(notes.size()) < count; ++octave)
        for (int interval : chord.intervals) {
            const int note = base + 12 * octave + interval;
            if (note >= floor && static_cast<int>(notes.size()) < count)
                notes.push_back(note);
        }
    return notes;
}

// Uses the same octave numbering as NoteNumber, so D in octave 2 is 12 * 3 + 2 = 38.
double Root(const Chord& chord, int octave)
{
    return 12.0 * (octave + 1) + chord.root;
}

// What differs between the two themes; DefconBlock builds the same four layers from either one.
// The chords are one per bar, and the melody should add up to four beats per chord.
struct BlockDesc
{
    double bpm;
    std::vector<std::string> chords;
    std::string melody;
    Instrument lead;
    Instrument arpeggio;
    std::uint64_t seed;
    // True for eight even eighth notes in the bass, false for the four-note pattern of uneven
    // lengths.
    bool bStraightBass;
};

// Block 0 gives the first theme and any other number the second. Both have 16 chords and 64 beats
// of melody, so a change to one needs a matching change to the other.
BlockDesc Block(int block)
{
    if (block == 0) {
        // The original theme: D minor, a slow horn tune over a pad.
        return { 88,
                 { "Dm", "Bb", "Gm", "A", "Dm", "F", "C", "A", "Gm", "Dm", "Bb", "F", "Gm", "Dm", "Eb", "A7" },
                 "A4:2 D5:1 E5:1 F5:3 E5:.5 D5:.5 D5:2 Bb4:1 G4:1 E5:2 C#5:1 A4:1 "
                 "A4:1.5 D5:.5 F5:1 A5:1 G5:1.5 F5:.5 C5:2 E5:1.5 D5:.5 C5:1 G4:1 C#5:2 A4:2 "
                 "Bb5:2 A5:1 G5:1 F5:2 A5:2 D5:1 F5:1 Bb5:1 A5:1 A5:1.5 G5:.5 F5:1 C5:1 "
                 "D5:1.5 Eb5:.5 D5:1 Bb4:1 A4:2 F5:2 Eb5:1.5 G5:.5 Bb5:2 A5:2 C#5:1 E5:1",
                 Instrument::Horn,
                 Instrument::Piano,
                 11,
                 false };
    }
    // The second theme: E minor, a bell tune over strings, driven harder.
    return { 100,
             { "Em", "C", "G", "D", "Em", "C", "Am", "B7", "Am", "Em", "C", "G", "Am", "Em", "C", "B" },
             "E5:1 G5:1 B5:1.5 A5:.5 G5:2 E5:2 D5:1 G5:1 B5:1 D6:1 C6:1.5 B5:.5 A5:2 "
             "B5:1 G5:1 E5:1.5 F#5:.5 G5:1 E5:1 C5:2 A4:1 C5:1 E5:1 A5:1 F#5:2 D#5:2 "
             "C6:2 B5:1 A5:1 B5:1.5 G5:.5 E5:2 E5:1 G5:1 C6:1 E6:1 D6:2 B5:2 "
             "A5:1 C6:1 E6:1.5 D6:.5 B5:2 G5:1 E5:1 G5:1 E5:1 C5:1 E5:1 D#5:2 F#5:1 B4:1",
             Instrument::Bell,
             Instrument::Pluck,
             23,
             true };
}

// An empty looping piece with the block's tempo and length. Taking both from the same description
// gives the four layers equal frame counts, which they need in order to be mixed and played
// together. Sixteen chords make 64 beats.
Piece Layer(const BlockDesc& desc, float reverb)
{
    Piece piece;
    piece.bpm = desc.bpm;
    piece.beats = 4.0 * static_cast<double>(desc.chords.size());
    piece.bLoop = true;
    piece.reverb = reverb;
    return piece;
}

}

std::string BlockLayerPath(int block, int defcon)
{
    return "Music/Block" + std::to_string(block) + "_Defcon" + std::to_string(defcon) + ".ogg";
}

std::string TurnClipPath(int turn)
{
    return std::string("Music/Turn") + (turn < 10 ? "0" : "") + std::to_string(turn) + ".ogg";
}

// Builds the layers separately, so each holds just the parts it adds and not those of the calmer
// layers. Chords are parsed once and shared, which keeps the harmony of the four in step.
std::array<Piece, 4> DefconBlock(int block)
{
    const BlockDesc desc = Block(block);
    std::vector<Chord> chords;
    for (const std::string& name : desc.chords)
        chords.push_back(ParseChord(name));
    const int bars = static_cast<int>(chords.size());

    // DEFCON 5: the tune over sustained chords.
    Piece calm = Layer(desc, 0.3f);
    Part pad { Instrument::Pad, 0.22f, 0, {} };
    // The melody starts at beat 0, so it lines up with bar 0 of the pad. The bell lead gets a
    // higher gain than the horn.
    Part lead { desc.lead, desc.lead == Instrument::Bell ? 0.5f : 0.42f, 0.1f, Melody(desc.melody, 0, 0.8f) };
    for (int bar = 0; bar < bars; ++bar)
        for (double note : Voicing(chords[bar], 50, 4))
            pad.events.push_back({ bar * 4.0, 4.0, note, 0.7f });
    calm.parts = { pad, lead };

    // DEFCON 4: a bass line and a broken-chord figure set the music moving.
    Piece moving = Layer(desc, 0.2f);
    Part bass { Instrument::Bass, 0.5f, 0, {} };
    Part arpeggio { desc.arpeggio, 0.2f, -0.35f, {} };
    for (int bar = 0; bar < bars; ++bar) {
        const double root = Root(chords[bar], 2);
        // Index 2 is the fifth in each quality ParseChord knows, including the four-note seventh
        // chord.
        const double fifth = root + chords[bar].intervals[2];
        const double start = bar * 4.0;
        // Eighths last 0.4 of their 0.5 beat, which leaves a gap between repeated notes. The
        // seventh one moves to the fifth to lead into the next bar.
        if (desc.bStraightBass) {
            for (int eighth = 0; eighth < 8; ++eighth)
                bass.events.push_back(
                    { start + eighth * 0.5, 0.4, eighth == 6 ? fifth : root, eighth % 2 ? 0.6f : 0.85f });
        } else {
            // Starts and lengths fill the bar exactly: 0 to 1.5, 1.5 to 2, 2 to 3 and 3 to 4, the
            // last an octave up.
            bass.events.push_back({ start, 1.5, root, 0.9f });
            bass.events.push_back({ start + 1.5, 0.5, root, 0.6f });
            bass.events.push_back({ start + 2, 1.0, fifth, 0.75f });
            bass.events.push_back({ start + 3, 1.0, root + 12, 0.7f });
        }
        // The figure below indexes tones 0 to 3, so the count must stay at 4. Dm from 62 gives 62,
        // 65, 69, 74, played as 62 65 69 74 69 65 62 65.
        const std::vector<double> tones = Voicing(chords[bar], 62, 4);
        const int order[8] = { 0, 1, 2, 3, 2, 1, 0, 1 };
        for (int step = 0; step < 8; ++step)
            arpeggio.events.push_back({ start + step * 0.5, 0.45, tones[order[step]], step == 0 ? 0.8f : 0.55f });
    }
    moving.parts = { bass, arpeggio };

    // DEFCON 3: the drums of a march.
    Piece drums = Layer(desc, 0.15f);
    Part snare { Instrument::Snare, 0.34f, 0.15f, {} };
    Part timpani { Instrument::Timpani, 0.55f, -0.1f, {} };
    Part hats { Instrument::HiHat, 0.22f, 0.3f, {} };
    // Snare velocity for each sixteenth of a bar; a zero is a rest and adds no event.
    const float marchAccents[16]
        = { 0.9f, 0, 0, 0.4f, 0.7f, 0, 0.45f, 0, 0.9f, 0, 0.4f, 0.4f, 0.7f, 0.35f, 0.5f, 0.65f };
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * 4.0;
        // The last bar of each group of eight, that is bars 7 and 15 counted from 0, ends in a
        // snare roll.
        const bool bRoll = bar % 8 == 7;
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            // The roll covers the second half of the bar and swells from 0.62 at sixteenth 8 to
            // 0.9 at sixteenth 15. The first half keeps the march pattern.
            const float accent = bRoll && sixteenth >= 8 ? 0.3f + 0.04f * sixteenth : marchAccents[sixteenth];
            if (accent > 0)
                snare.events.push_back({ start + sixteenth * 0.25, 0.2, 60, accent });
        }
        for (int eighth = 0; eighth < 8; ++eighth)
            hats.events.push_back({ start + eighth * 0.5, 0.1, 60, eighth % 2 ? 0.35f : 0.6f });
        timpani.events.push_back({ start, 1.0, Root(chords[bar], 2), 0.9f });
        // Takes the fifth below the root by dropping the upper fifth an octave: for Dm, 38 + 7 -
        // 12 = 33.
        timpani.events.push_back({ start + 2, 1.0, Root(chords[bar], 2) + chords[bar].intervals[2] - 12, 0.6f });
    }
    drums.parts = { snare, timpani, hats };

    // DEFCON 2: brass stabs, a pounding kick, high strings and crashes at the sections.
    Piece alarm = Layer(desc, 0.25f);
    Part brass { Instrument::Brass, 0.2f, -0.2f, {} };
    Part kick { Instrument::Kick, 0.6f, 0, {} };
    Part strings { Instrument::Strings, 0.13f, 0.35f, {} };
    Part crash { Instrument::Cymbal, 0.3f, 0.2f, {} };
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * 4.0;
        // The whole chord is struck on the first beat and again, shorter and softer, halfway
        // through the third.
        for (double note : Voicing(chords[bar], 55, 4)) {
            brass.events.push_back({ start, 0.6, note, 0.9f });
            brass.events.push_back({ start + 2.5, 0.4, note, 0.7f });
        }
        for (int beat = 0; beat < 4; ++beat)
            kick.events.push_back({ start + beat, 0.3, 40, beat == 0 ? 1.0f : 0.75f });
        // Two neighbouring chord tones alternate on the eighths as a tremolo. For Dm from 76 they
        // are 77 and 81.
        const std::vector<double> high = Voicing(chords[bar], 76, 2);
        for (int eighth = 0; eighth < 8; ++eighth)
            strings.events.push_back({ start + eighth * 0.5, 0.45, high[eighth % 2], 0.6f });
        if (bar % 8 == 0)
            crash.events.push_back({ start, 2.0, 60, 0.8f });
    }
    alarm.parts = { brass, kick, strings, crash };

    // The order is fixed: the caller names the file of index i as DEFCON 5 - i.
    return { calm, moving, drums, alarm };
}

// Both sides share the accompaniment loop at the end; the branches choose tempo, chords, tune and
// snare pattern. The progressions must keep 16 bars, because the snare loops count to 16
// themselves.
Piece VictoryTrack(bool bUSA)
{
    Piece piece;
    piece.bLoop = false;
    piece.reverb = 0.3f;
    Part melody { Instrument::Brass, 0.3f, 0, {} };
    Part chords { Instrument::Strings, 0.14f, -0.2f, {} };
    Part low { Instrument::Brass, 0.2f, 0.2f, {} };
    Part timpani { Instrument::Timpani, 0.55f, 0, {} };
    Part snare { Instrument::Snare, 0.3f, 0.2f, {} };
    Part crash { Instrument::Cymbal, 0.35f, 0, {} };
    std::vector<std::string> progression;
    if (bUSA) {
        // A bright march in B flat.
        piece.bpm = 116;
        progression = { "Bb", "Eb", "F", "Bb", "Gm", "Eb", "F7", "Bb", "Eb", "Bb", "Cm", "F", "Bb", "Eb", "F7", "Bb" };
        melody.events = Melody("F4:1 Bb4:1 D5:1.5 Bb4:.5 Eb5:2 G5:2 F5:1.5 Eb5:.5 D5:1 C5:1 D5:3 R:1 "
                               "D5:1 G5:1 Bb5:1.5 G5:.5 G5:2 Eb5:2 C5:1 D5:1 Eb5:1 A4:1 Bb4:3 F4:1 "
                               "G5:2 Eb5:1 G5:1 F5:2 D5:2 Eb5:1 G5:1 C5:2 C5:1 D5:1 Eb5:1 F5:1 "
                               "F5:1 Bb5:1 D6:2 C6:1 Bb5:1 G5:2 A5:1 C6:1 Eb5:2 Bb5:4",
                               0, 0.9f);
        // Odd beats are pushed back by half a beat, so the hits in a bar fall at 0, 1.5, 2 and
        // 3.5, strong and weak in turn.
        for (int bar = 0; bar < 16; ++bar)
            for (int beat = 0; beat < 4; ++beat)
                snare.events.push_back({ bar * 4.0 + beat + (beat % 2 ? 0.5 : 0), 0.2, 60, beat % 2 ? 0.5f : 0.8f });
    } else {
        // A broad anthem in C minor that ends in the major.
        piece.bpm = 72;
        progression = { "Cm", "Ab", "Eb", "G", "Cm", "Fm", "G7", "C", "Fm", "Cm", "Ab", "G", "Fm", "Ab", "G7", "C" };
        melody.events = Melody("G4:2 C5:2 Eb5:3 D5:1 Bb4:2 Eb5:2 D5:4 Eb5:2 C5:2 F5:2 Ab5:2 G5:3 F5:1 E5:4 "
                               "F5:2 Ab5:2 G5:2 Eb5:2 C5:2 Eb5:1 F5:1 D5:4 C5:2 F5:2 Eb5:2 C5:2 D5:3 B4:1 C5:4",
                               0, 0.85f);
        // A roll on the last beat of every fourth bar's start bar: eight hits an eighth of a beat
        // apart, rising from 0.25 to 0.6, leading into the next bar.
        for (int bar = 0; bar < 16; bar += 4)
            for (int i = 0; i < 8; ++i)
                snare.events.push_back({ bar * 4.0 + 3 + i * 0.125, 0.1, 60, 0.25f + 0.05f * i });
    }
    // The extra four beats make room for the last chord, which is held for 8: it starts at beat 60
    // and ends at 68, the piece's length.
    piece.beats = 4.0 * static_cast<double>(progression.size()) + 4;
    for (std::size_t bar = 0; bar < progression.size(); ++bar) {
        const Chord chord = ParseChord(progression[bar]);
        const bool bLast = bar + 1 == progression.size();
        const double length = bLast ? 8.0 : 4.0;
        for (double note : Voicing(chord, 55, 4))
            chords.events.push_back({ bar * 4.0, length, note, 0.7f });
        // Half a beat of silence separates the low notes, except for the last, which is held to
        // the end.
        low.events.push_back({ bar * 4.0, bLast ? 8.0 : 3.5, Root(chord, 2), 0.8f });
        timpani.events.push_back({ bar * 4.0, 1.0, Root(chord, 2), bar % 4 == 0 ? 0.95f : 0.6f });
        if (bar % 4 == 0 || bLast)
            crash.events.push_back({ bar * 4.0, 2.0, 60, bLast ? 1.0f : 0.6f });
    }
    piece.parts = { melody, chords, low, timpani, snare, crash };
    return piece;
}

// The turn must be 1 to 10, as it indexes the key table. The clip has a rising fanfare over a drum
// roll, a held chord from beat 1.5, and the bell strokes from beat 4.
Piece TurnClip(int turn)
{
    // Early war bright, mid war darker, late war tense; the key climbs with the turn, and a bell
    // tolls once for each turn.
    const char* const keys[10] = { "C", "D", "Eb", "E", "F", "G", "Ab", "A", "Bb", "B" };
    // Turns 1 to 3 are major, 4 to 7 minor and 8 to 10 diminished, so turn 4 becomes "Em" and turn
    // 8 "Adim".
    const std::string quality = turn <= 3 ? "" : (turn <= 7 ? "m" : "dim");
    const Chord chord = ParseChord(std::string(keys[turn - 1]) + quality);
    Piece piece;
    piece.bpm = 120;
    piece.bLoop = false;
    piece.reverb = 0.3f;
    // The fanfare reads four tones. With a triad the fourth is the first an octave higher: turn 1
    // plays 60, 64, 67, 72.
    const std::vector<double> tones = Voicing(chord, 60, 4);
    Part fanfare { Instrument::Brass, 0.32f, 0, {} };
    fanfare.events = { { 0, 0.5, tones[0], 0.8f },
                       { 0.5, 0.5, tones[1], 0.8f },
                       { 1.0, 0.5, tones[2], 0.85f },
                       { 1.5, 2.5, tones[3], 0.95f } };
    Part harmony { Instrument::Strings, 0.14f, -0.3f, {} };
    for (double note : Voicing(chord, 48, 4))
        harmony.events.push_back({ 1.5, 3.0, note, 0.7f });
    Part timpani { Instrument::Timpani, 0.5f, 0.1f, {} };
    // Six strokes a quarter beat apart grow from 0.3 to 0.8, and the full stroke after them lands
    // on 1.5 together with the held top note and the strings.
    for (int i = 0; i < 6; ++i)
        timpani.events.push_back({ i * 0.25, 0.2, Root(chord, 2), 0.3f + 0.1f * i });
    timpani.events.push_back({ 1.5, 1.0, Root(chord, 2), 1.0f });
    Part bell { Instrument::Bell, 0.3f, 0.3f, {} };
    for (int i = 0; i < turn; ++i)
        bell.events.push_back({ 4.0 + i * 0.5, 0.4, Root(chord, 5), 0.8f });
    // The length grows with the bell strokes. At turn 10 the last stroke starts at 8.5 and ends at
    // 8.9, within a length of 10 beats.
    piece.beats = 4.0 + turn * 0.5 + 1;
    piece.parts = { fanfare, harmony, timpani, bell };
    return piece;
}

Piece FrontEndMusic()
{
    Piece piece;
    piece.bpm = 76;
    piece.bLoop = true;
    piece.reverb = 0.35f;
    const std::vector<std::string> progression
        = { "Am", "F", "C", "G", "Am", "F", "Dm", "E", "Am", "F", "C", "G", "F", "Dm", "E", "Am" };
    // Gives 64 beats, which the piano melody also adds up to, so tune and chords come round
    // together when the loop restarts.
    piece.beats = 4.0 * static_cast<double>(progression.size());
    Part piano { Instrument::Piano, 0.42f, 0.05f,
                 Melody("E5:1.5 D5:.5 C5:1 B4:1 A4:2 C5:1 F5:1 E5:2 G5:1 C5:1 D5:3 B4:1 "
                        "C5:1 E5:1 A5:1.5 G5:.5 F5:2 A4:2 D5:1 F5:1 A5:1 F5:1 E5:2 G#4:2 "
                        "A5:1.5 G5:.5 E5:1 C5:1 C5:2 F5:1 A5:1 G5:2 E5:1 C5:1 D5:2 B4:2 "
                        "A4:1 C5:1 F5:2 F5:1 E5:1 D5:2 E5:1 G#4:1 B4:2 A4:4",
                        0, 0.75f) };
    Part pad { Instrument::Pad, 0.18f, 0, {} };
    Part bass { Instrument::Bass, 0.32f, 0, {} };
    Part strings { Instrument::Strings, 0.08f, -0.3f, {} };
    for (std::size_t bar = 0; bar < progression.size(); ++bar) {
        const Chord chord = ParseChord(progression[bar]);
        for (double note : Voicing(chord, 52, 3))
            pad.events.push_back({ bar * 4.0, 4.0, note, 0.7f });
        bass.events.push_back({ bar * 4.0, 2.5, Root(chord, 2), 0.7f });
        bass.events.push_back({ bar * 4.0 + 3, 1.0, Root(chord, 2) + 12, 0.5f });
        // The strings join for the second half with a single line, the lowest chord tone at or
        // above 69.
        if (bar >= 8)
            strings.events.push_back({ bar * 4.0, 4.0, Voicing(chord, 69, 1)[0], 0.6f });
    }
    piece.parts = { piano, pad, bass, strings };
    return piece;
}

Piece StartGameSting()
{
    Piece piece;
    piece.bpm = 90;
    piece.beats = 4;
    piece.bLoop = false;
    piece.reverb = 0.35f;
    Part brass { Instrument::Brass, 0.3f, 0, {} };
    // A D minor chord spread over two octaves, struck as one at beat 0 with the drums and the
    // cymbal.
    for (double note : { 38.0, 45.0, 50.0, 53.0, 57.0 })
        brass.events.push_back({ 0, 2.5, note, 1.0f });
    Part timpani { Instrument::Timpani, 0.7f, 0, { { 0, 1, 38, 1.0f }, { 1.5, 1, 38, 0.6f } } };
    Part crash { Instrument::Cymbal, 0.45f, 0, { { 0, 2, 60, 1.0f } } };
    Part kick { Instrument::Kick, 0.7f, 0, { { 0, 0.5, 40, 1.0f } } };
    piece.parts = { brass, timpani, crash, kick };
    return piece;
}

}
