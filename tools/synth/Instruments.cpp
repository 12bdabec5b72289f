#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

double ReleaseTail(Instrument instrument)
{
    switch (instrument) {
    case Instrument::Pad:
        return 1.2;
    case Instrument::Strings:
        return 0.6;
    case Instrument::Bell:
        return 3.0;
    case Instrument::Piano:
        return 1.5;
    case Instrument::Cymbal:
        return 3.0;
    case Instrument::Timpani:
        return 2.0;
    default:
        return 0.4;
    }
}

namespace {

// The sample source of one note: t seconds after its start.
struct Voice
{
    Instrument instrument;
    double length;
    double hz;
    float velocity;
    Random& random;
    Filter filter {};
    double phase[4] {};
    float state { 0 };

    float Tone(double t)
    {
        const double dt = hz / k_sampleRate;
        switch (instrument) {
        case Instrument::Pad: {
            // Three detuned saws, darkened, with a slow swell.
            const double detune[3] = { 1.0, 1.0045, 0.9952 };
            float sum = 0;
            for (int i = 0; i < 3; ++i) {
                phase[i] = std::fmod(phase[i] + dt * detune[i], 1.0);
                sum += Saw(phase[i], dt * detune[i]);
            }
            filter.Set(900 + 500 * std::sin(t * 0.7), 0.8);
            filter.Process(sum / 3);
            return filter.Low() * Adsr(t, length, 0.6, 0.5, 0.8f, 1.2);
        }
        case Instrument::Strings: {
            const double vibrato = 1.0 + 0.004 * std::sin(2 * k_pi * 5.5 * t) * std::min(1.0, t / 0.4);
            float sum = 0;
            for (int i = 0; i < 2; ++i) {
                const double inc = dt * vibrato * (i == 0 ? 1.0 : 1.003);
                phase[i] = std::fmod(phase[i] + inc, 1.0);
                sum += Saw(phase[i], inc);
            }
            filter.Set(2200, 0.7);
            filter.Process(sum / 2);
            return filter.Low() * Adsr(t, length, 0.12, 0.2, 0.85f, 0.6);
        }
        case Instrument::Bass: {
            phase[0] = std::fmod(phase[0] + dt, 1.0);
            const float sine = static_cast<float>(std::sin(2 * k_pi * phase[0]));
            const float saw = Saw(phase[0], dt);
            filter.Set(250 + 900 * std::exp(-t * 9), 1.2);
            filter.Process(saw);
            return (0.7f * sine + 0.5f * filter.Low()) * Adsr(t, length, 0.006, 0.25, 0.6f, 0.12);
        }
        case Instrument::Horn: {
            // A mellow horn: a saw through a filter that opens with the note, delayed vibrato.
            const double vibrato = 1.0 + 0.005 * std::sin(2 * k_pi * 5.0 * t) * std::clamp((t - 0.3) / 0.5, 0.0, 1.0);
            const double inc = dt * vibrato;
            phase[0] = std::fmod(phase[0] + inc, 1.0);
            filter.Set(700 + 1300 * std::min(1.0, t / 0.12) * velocity, 0.9);
            filter.Process(Saw(phase[0], inc));
            return filter.Low() * Adsr(t, length, 0.07, 0.3, 0.8f, 0.25);
        }
        case Instrument::Brass: {
            float sum = 0;
            for (int i = 0; i < 2; ++i) {
                const double inc = dt * (i == 0 ? 1.0 : 1.006);
                phase[i] = std::fmod(phase[i] + inc, 1.0);
                sum += Saw(phase[i], inc);
            }
            const double open = std::exp(-t * 5);
            filter.Set(900 + 3200 * open * velocity, 1.0);
            filter.Process(sum / 2);
            return filter.Low() * Adsr(t, length, 0.02, 0.25, 0.7f, 0.2);
        }
        case Instrument::Bell: {
            // Two-operator FM with an inharmonic ratio: a celesta-like bell.
            const double index = 2.2 * std::exp(-t * 3.0);
            phase[1] = std::fmod(phase[1] + dt * 3.5, 1.0);
            phase[0] = std::fmod(phase[0] + dt, 1.0);
            const double modulator = std::sin(2 * k_pi * phase[1]) * index;
            return static_cast<float>(std::sin(2 * k_pi * phase[0] + modulator) * std::exp(-t * 1.6)
                                      * std::min(1.0, t / 0.002));
        }
        case Instrument::Piano: {
            float sum = 0;
            const double partials[5] = { 1, 2, 3, 4, 5.02 };
            const double weights[5] = { 1, 0.5, 0.28, 0.15, 0.08 };
            for (int i = 0; i < 5; ++i)
                sum += static_cast<float>(weights[i] * std::sin(2 * k_pi * hz * partials[i] * t)
                                          * std::exp(-t * (1.2 + i * 0.9)));
            const float hold = Adsr(t, length, 0.003, 0.05, 1.0f, 0.3);
            return sum * 0.55f * hold;
        }
        case Instrument::Pluck: {
            phase[0] = std::fmod(phase[0] + dt, 1.0);
            filter.Set(600 + 4000 * std::exp(-t * 14), 1.0);
            filter.Process(Saw(phase[0], dt));
            return filter.Low() * static_cast<float>(std::exp(-t * 6)) * Adsr(t, length, 0.002, 0.0, 1.0f, 0.08);
        }
        case Instrument::Timpani: {
            const double bend = hz * (1.0 + 0.08 * std::exp(-t * 12));
            phase[0] = std::fmod(phase[0] + bend / k_sampleRate, 1.0);
            phase[1] = std::fmod(phase[1] + bend * 1.5 / k_sampleRate, 1.0);
            filter.Set(300, 1.5);
            filter.Process(random.Noise());
            const double body = std::sin(2 * k_pi * phase[0]) + 0.35 * std::sin(2 * k_pi * phase[1]);
            return static_cast<float>((body * std::exp(-t * 2.2) + filter.Band() * 2.0 * std::exp(-t * 30)) * 0.8);
        }
        case Instrument::Kick: {
            const double sweep = 45 + 110 * std::exp(-t * 28);
            phase[0] = std::fmod(phase[0] + sweep / k_sampleRate, 1.0);
            return static_cast<float>(std::sin(2 * k_pi * phase[0]) * std::exp(-t * 7) * std::min(1.0, t / 0.001));
        }
        case Instrument::Snare: {
            filter.Set(3000, 0.9);
            filter.Process(random.Noise());
            phase[0] = std::fmod(phase[0] + 185.0 / k_sampleRate, 1.0);
            const double tone = std::sin(2 * k_pi * phase[0]) * std::exp(-t * 30);
            return static_cast<float>((filter.Band() * 1.4 + filter.High() * 0.3) * std::exp(-t * 16) + tone * 0.5);
        }
        case Instrument::HiHat: {
            filter.Set(8000, 1.2);
            filter.Process(random.Noise());
            return static_cast<float>(filter.High() * std::exp(-t * 60) * 0.7);
        }
        case Instrument::Cymbal: {
            filter.Set(6000, 0.8);
            filter.Process(random.Noise());
            return static_cast<float>(filter.High() * std::exp(-t * 1.3) * std::min(1.0, t / 0.004) * 0.6);
        }
        case Instrument::Tom: {
            const double sweep = hz * (1.0 + 0.5 * std::exp(-t * 20));
            phase[0] = std::fmod(phase[0] + sweep / k_sampleRate, 1.0);
            return static_cast<float>(std::sin(2 * k_pi * phase[0]) * std::exp(-t * 6));
        }
        }
        return 0;
    }
};

}

void RenderNote(Stereo& buffer, Instrument instrument, double start, double length, double pitch, float velocity,
                float pan, Random& random)
{
    Voice voice { instrument, length, MidiToHz(pitch), velocity, random };
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * k_sampleRate);
    const double total = length + ReleaseTail(instrument);
    const auto count = static_cast<std::size_t>(total * k_sampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t frame = first + i;
        if (frame >= buffer.Frames())
            break;
        const double t = static_cast<double>(i) / k_sampleRate;
        buffer.Add(frame, voice.Tone(t) * velocity, pan);
    }
}

}
