#pragma once

#include "Dsp.h"

namespace synth {

enum class Instrument
{
    Pad,
    Strings,
    Bass,
    Horn,
    Brass,
    Bell,
    Piano,
    Pluck,
    Timpani,
    Kick,
    Snare,
    HiHat,
    Cymbal,
    Tom,
};

// One note of an instrument, written into buffer: start and held length in seconds, pitch as a
// MIDI note (drums read it as a tuning), velocity 0..1, pan -1..1.
void RenderNote(Stereo& buffer, Instrument instrument, double start, double length, double pitch, float velocity,
                float pan, Random& random);

// How long a note sounds past its held length.
double ReleaseTail(Instrument instrument);

}
