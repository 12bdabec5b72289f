/*
 * Turns written notes into events and events into sound. Melody splits a note string and uses
 * NoteNumber for the pitches; RenderPiece then converts beats to seconds, has RenderNote add each
 * event to one shared buffer, and applies reverb to the mix.
 */
#include "Score.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace synth {

double NoteNumber(std::string_view name)
{
    // Semitones above C for the letters A to G, so A is 9 and C is 0.
    static const int k_steps[7] = { 9, 11, 0, 2, 4, 5, 7 };
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note " + std::string(name));
    int semitone = k_steps[name[0] - 'A'];
    std::size_t index = 1;
    while (index < name.size() && (name[index] == '#' || name[index] == 'b')) {
        semitone += name[index] == '#' ? 1 : -1;
        ++index;
    }
    if (index >= name.size() || !std::isdigit(static_cast<unsigned char>(name[index])))
        throw std::invalid_argument("bad octave " + std::string(name));
    const int octave = name[index] - '0';
    // A4 gives 12 * 5 + 9 = 69. Accidentals are added after the octave, so Cb4 is 59, below C4.
    return 12.0 * (octave + 1) + semitone;
}

std::vector<Event> Melody(std::string_view notes, double startBeat, float velocity)
{
    std::vector<Event> events;
    std::istringstream tokens { std::string(notes) };
    std::string token;
    double beat = startBeat;
    while (tokens >> token) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos)
            throw std::invalid_argument("no length in " + token);
        const double length = std::stod(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        if (name != "R")
            events.push_back({ beat, length, NoteNumber(name), velocity });
        // A rest adds no event but still moves the time on: "A4:2 R:1 D5:1" from 0 places D5 at
        // beat 3.
        beat += length;
    }
    return events;
}

Stereo RenderPiece(const Piece& piece, std::uint64_t seed)
{
    const double secondsPerBeat = 60.0 / piece.bpm;
    const double length = piece.beats * secondsPerBeat;
    const auto frames = static_cast<std::size_t>(std::llround(length * k_sampleRate));
    double tail = 0;
    for (const Part& part : piece.parts)
        tail = std::max(tail, ReleaseTail(part.instrument));
    const int passes = piece.bLoop ? 2 : 1;
    const std::size_t total
        = frames * passes + (piece.bLoop ? 0 : static_cast<std::size_t>((tail + 1.5) * k_sampleRate));
    Stereo buffer(total);
    // One generator serves all notes, so the order of parts and events affects the result for a
    // given seed.
    Random random(seed);
    for (int pass = 0; pass < passes; ++pass) {
        const double offset = pass * length;
        for (const Part& part : piece.parts)
            for (const Event& event : part.events)
                RenderNote(buffer, part.instrument, offset + event.beat * secondsPerBeat, event.beats * secondsPerBeat,
                           event.pitch, event.velocity * part.gain, part.pan, random);
    }
    // Runs before the loop is cut, so the echo of the first pass also carries into the part that
    // is kept.
    Reverb(buffer, piece.reverb, 0.75f);
    if (!piece.bLoop)
        return buffer;
    Stereo loop(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        loop.left[i] = buffer.left[frames + i];
        loop.right[i] = buffer.right[frames + i];
    }
    return loop;
}

}
