#pragma once

#include "Dsp.h"
#include "Instruments.h"

#include <string>
#include <string_view>
#include <vector>

namespace synth {

// A note in beats.
struct Event
{
    double beat { 0 };
    double beats { 1 };
    double pitch { 60 };
    float velocity { 0.8f };
};

// The notes of one instrument.
struct Part
{
    Instrument instrument { Instrument::Pad };
    float gain { 1 };
    float pan { 0 };
    std::vector<Event> events;
};

// Music in beats: a loop renders its notes over two passes and keeps the second, so the sound of
// the end rings on into the start and the clip loops without a seam; a piece that does not loop
// keeps its tail.
struct Piece
{
    double bpm { 100 };
    double beats { 16 };
    bool bLoop { true };
    float reverb { 0.25f };
    std::vector<Part> parts;
};

// "A4:2 C#5:.5 R:1": note name and octave (or R for a rest), then the length in beats; the
// notes follow one another from startBeat.
std::vector<Event> Melody(std::string_view notes, double startBeat = 0, float velocity = 0.8f);
double NoteNumber(std::string_view name);
Stereo RenderPiece(const Piece& piece, std::uint64_t seed);

}
