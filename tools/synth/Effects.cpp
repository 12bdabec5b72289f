#include "Effects.h"

#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace synth {

const std::array<const char*, 24> k_EffectNames
    = { "OpenTray",     "CloseTray",      "CloseMenu",    "DefconChange",   "MagnifyCard", "CardSelected",
        "CardReleased", "PlaceInfluence", "SpaceRace",    "Realignment",    "Coup",        "TakeAction",
        "OpenScore",    "WarCard",        "ScoreCard",    "TurnMenu",       "CardDrawn",   "DieRollSuccess",
        "RoundUssr",    "RoundUsa",       "SpaceDetails", "DieRollFailure", "EndTurn",     "CardStateBanner_Coup" };

const std::array<const char*, 5> k_AmbienceNames
    = { "Teletype", "RadioChatter", "WallClock", "Typewriter", "DistantSiren" };

namespace {

using Shape = std::function<float(double t, Random& random)>;

// seconds of sound from a function of time, centred.
Stereo Render(double seconds, std::uint64_t seed, const Shape& shape, float pan = 0)
{
    Stereo buffer(static_cast<std::size_t>(seconds * k_sampleRate));
    Random random(seed);
    for (std::size_t i = 0; i < buffer.Frames(); ++i)
        buffer.Add(i, shape(static_cast<double>(i) / k_sampleRate, random), pan);
    return buffer;
}

void Note(Stereo& buffer, Instrument instrument, double start, double length, double pitch, float velocity,
          std::uint64_t seed, float pan = 0)
{
    Random random(seed);
    RenderNote(buffer, instrument, start, length, pitch, velocity, pan, random);
}

// Filtered noise swept from one frequency to another: trays, cards and paper.
Stereo Whoosh(double seconds, double fromHz, double toHz, float level, std::uint64_t seed)
{
    Filter filter;
    return Render(seconds, seed, [=](double t, Random& random) mutable {
        const double u = t / seconds;
        filter.Set(fromHz * std::pow(toHz / fromHz, u), 1.5);
        filter.Process(random.Noise());
        return static_cast<float>(filter.Band() * std::sin(k_pi * u) * level);
    });
}

// A short wooden knock: a resonant burst.
void Knock(Stereo& buffer, double start, double hz, float level, std::uint64_t seed)
{
    Filter filter;
    filter.Set(hz, 8);
    Random random(seed);
    const auto first = static_cast<std::size_t>(start * k_sampleRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.12 * k_sampleRate); ++i) {
        const double t = static_cast<double>(i) / k_sampleRate;
        filter.Process(t < 0.004 ? random.Noise() : 0.0f);
        buffer.Add(first + i, static_cast<float>(filter.Band() * level * std::exp(-t * 40)), 0);
    }
}

// Dice tumbling on the table: knocks coming closer together, then still.
void Dice(Stereo& buffer, std::uint64_t seed)
{
    Random random(seed);
    double time = 0;
    double gap = 0.09;
    for (int i = 0; i < 9; ++i) {
        Knock(buffer, time, random.Range(1400, 2600), static_cast<float>(0.9 - i * 0.07), seed + i);
        time += gap * random.Range(0.7, 1.2);
        gap *= 0.85;
    }
}

void Arpeggio(Stereo& buffer, Instrument instrument, double start, std::initializer_list<double> notes, double step,
              float velocity, std::uint64_t seed)
{
    double time = start;
    for (double note : notes) {
        Note(buffer, instrument, time, step * 1.5, note, velocity, seed++);
        time += step;
    }
}

Stereo Silence(double seconds)
{
    return Stereo(static_cast<std::size_t>(seconds * k_sampleRate));
}

Stereo Gong(double seconds, std::uint64_t seed)
{
    const double partials[6] = { 1.0, 1.52, 2.31, 2.9, 3.7, 4.95 };
    return Render(seconds, seed, [partials](double t, Random& random) {
        double sum = 0;
        for (int i = 0; i < 6; ++i)
            sum += std::sin(2 * k_pi * 98 * partials[i] * t + 0.3 * i) * std::exp(-t * (0.9 + i * 0.6)) / (1 + i * 0.4);
        const double strike = random.Noise() * std::exp(-t * 60) * 0.4;
        return static_cast<float>((sum * 0.3 + strike) * std::min(1.0, t / 0.003));
    });
}

}

Stereo Effect(int id)
{
    const auto seed = static_cast<std::uint64_t>(1000 + id);
    switch (id) {
    case 0:
        return Whoosh(0.35, 400, 3200, 1.6f, seed);
    case 1:
        return Whoosh(0.35, 3200, 400, 1.6f, seed);
    case 2: {
        Stereo sound = Silence(0.35);
        Knock(sound, 0, 1800, 0.8f, seed);
        Note(sound, Instrument::Pluck, 0.02, 0.1, 67, 0.5f, seed);
        Note(sound, Instrument::Pluck, 0.09, 0.12, 62, 0.45f, seed + 1);
        return sound;
    }
    case 3: {
        // Two-tone alarm.
        return Render(1.3, seed, [](double t, Random&) {
            const double hz = std::fmod(t, 0.32) < 0.16 ? 660 : 520;
            const double square = std::sin(2 * k_pi * hz * t) > 0 ? 1.0 : -1.0;
            const double soft = 0.6 * square + 0.4 * std::sin(2 * k_pi * hz * t);
            return static_cast<float>(soft * 0.28 * std::min(1.0, t / 0.01) * std::min(1.0, (1.3 - t) / 0.25));
        });
    }
    case 4: {
        Stereo sound = Whoosh(0.3, 1500, 5000, 1.0f, seed);
        Note(sound, Instrument::Bell, 0.05, 0.2, 84, 0.25f, seed);
        return sound;
    }
    case 5:
        return Whoosh(0.12, 3000, 6000, 1.4f, seed);
    case 6: {
        Stereo sound = Whoosh(0.15, 2000, 900, 1.2f, seed);
        Knock(sound, 0.06, 300, 0.9f, seed);
        return sound;
    }
    case 7: {
        Stereo sound = Silence(0.25);
        Knock(sound, 0, 1100, 1.0f, seed);
        Knock(sound, 0.045, 1350, 0.6f, seed + 1);
        return sound;
    }
    case 8: {
        // A rocket: roaring noise and a rising tone.
        Filter filter;
        return Render(1.6, seed, [filter](double t, Random& random) mutable {
            filter.Set(200 + 1800 * t / 1.6, 1.0);
            filter.Process(random.Noise());
            const double tone = std::sin(2 * k_pi * (220 * t + 300 * t * t)) * 0.25;
            const double level = std::min(1.0, t / 0.3) * std::min(1.0, (1.6 - t) / 0.4);
            return static_cast<float>((filter.Low() * 1.2 + tone) * level * 0.8);
        });
    }
    case 9: {
        Stereo sound = Silence(0.9);
        Dice(sound, seed);
        Arpeggio(sound, Instrument::Pluck, 0.45, { 62, 66, 69 }, 0.08, 0.4f, seed);
        return sound;
    }
    case 10: {
        Stereo sound = Silence(1.4);
        Note(sound, Instrument::Snare, 0, 0.2, 60, 0.9f, seed);
        Note(sound, Instrument::Timpani, 0, 0.8, 38, 0.9f, seed + 1);
        for (double note : { 43.0, 50.0, 55.0, 58.0 })
            Note(sound, Instrument::Brass, 0.02, 0.5, note, 0.35f, seed + 2);
        return sound;
    }
    case 11: {
        Stereo sound = Silence(0.4);
        Note(sound, Instrument::Kick, 0, 0.2, 40, 0.8f, seed);
        Knock(sound, 0.01, 700, 0.8f, seed);
        return sound;
    }
    case 12: {
        Stereo sound = Whoosh(0.25, 800, 2500, 1.0f, seed);
        Note(sound, Instrument::Bell, 0.08, 0.3, 79, 0.35f, seed);
        return sound;
    }
    case 13: {
        // A distant explosion.
        Filter filter;
        Stereo sound = Render(1.8, seed, [filter](double t, Random& random) mutable {
            filter.Set(120 + 600 * std::exp(-t * 4), 0.9);
            filter.Process(random.Noise());
            return static_cast<float>(filter.Low() * 2.4 * std::exp(-t * 2.2) * std::min(1.0, t / 0.01));
        });
        Note(sound, Instrument::Timpani, 0, 1.0, 33, 0.7f, seed);
        return sound;
    }
    case 14: {
        Stereo sound = Silence(1.4);
        Arpeggio(sound, Instrument::Bell, 0, { 72, 76, 79, 84 }, 0.09, 0.3f, seed);
        return sound;
    }
    case 15: {
        Stereo sound = Silence(1.0);
        Arpeggio(sound, Instrument::Bell, 0, { 79, 74 }, 0.12, 0.3f, seed);
        return sound;
    }
    case 16:
        return Whoosh(0.16, 5000, 2500, 1.3f, seed);
    case 17: {
        Stereo sound = Silence(1.5);
        Dice(sound, seed);
        Arpeggio(sound, Instrument::Brass, 0.45, { 60, 64, 67, 72 }, 0.1, 0.35f, seed);
        return sound;
    }
    case 18: {
        Stereo sound = Silence(1.6);
        Arpeggio(sound, Instrument::Brass, 0, { 50, 53, 57 }, 0.22, 0.35f, seed);
        return sound;
    }
    case 19: {
        Stereo sound = Silence(1.6);
        Arpeggio(sound, Instrument::Brass, 0, { 65, 70, 74 }, 0.22, 0.3f, seed);
        return sound;
    }
    case 20: {
        // Telemetry beeps.
        return Render(0.9, seed, [](double t, Random&) {
            const double slot = std::fmod(t, 0.15);
            const int index = static_cast<int>(t / 0.15);
            const double hz = index % 2 ? 1320 : 990;
            return static_cast<float>(slot < 0.08 ? std::sin(2 * k_pi * hz * t) * 0.3 * std::min(1.0, slot / 0.005)
                                                  : 0.0);
        });
    }
    case 21: {
        Stereo sound = Silence(1.5);
        Dice(sound, seed);
        Arpeggio(sound, Instrument::Horn, 0.45, { 62, 58, 55 }, 0.16, 0.4f, seed);
        return sound;
    }
    case 22:
        return Gong(3.0, seed);
    case 23: {
        Stereo sound = Silence(1.0);
        Note(sound, Instrument::Tom, 0, 0.4, 45, 0.9f, seed);
        for (double note : { 50.0, 53.0, 57.0 })
            Note(sound, Instrument::Brass, 0.01, 0.3, note, 0.35f, seed + 1);
        return sound;
    }
    default:
        return Silence(0.1);
    }
}

Stereo Ambience(int index)
{
    const auto seed = static_cast<std::uint64_t>(2000 + index);
    switch (index) {
    case 0: {
        // A teletype hammering out a message in bursts.
        Stereo sound = Silence(7);
        Random random(seed);
        double time = 0.2;
        while (time < 6.5) {
            const int characters = static_cast<int>(random.Range(6, 20));
            for (int i = 0; i < characters && time < 6.5; ++i) {
                Knock(sound, time, random.Range(2200, 3200), 0.25f, seed + static_cast<std::uint64_t>(time * 1000));
                time += 0.075;
            }
            time += random.Range(0.3, 0.8);
        }
        return sound;
    }
    case 1: {
        // A radio: hiss and fading Morse.
        Filter filter;
        return Render(8, seed, [filter](double t, Random& random) mutable {
            filter.Set(1800, 0.7);
            filter.Process(random.Noise());
            const double unit = 0.08;
            static const char* const k_code = "10111000101010001110111000111010100011100000";
            const auto slot = static_cast<std::size_t>(t / unit) % 44;
            const double beep = k_code[slot] == '1' ? std::sin(2 * k_pi * 700 * t) * 0.12 : 0.0;
            const double fade = std::min(1.0, t / 1.0) * std::min(1.0, (8 - t) / 1.0);
            return static_cast<float>((filter.Band() * 0.12 + beep) * fade * (0.7 + 0.3 * std::sin(t * 1.3)));
        });
    }
    case 2: {
        Stereo sound = Silence(10);
        for (int i = 0; i < 10; ++i)
            Knock(sound, 0.3 + i, i % 2 ? 2100 : 1700, 0.3f, seed + i);
        return sound;
    }
    case 3: {
        Stereo sound = Silence(8);
        Random random(seed);
        double time = 0.3;
        while (time < 6.8) {
            Knock(sound, time, random.Range(900, 1400), 0.4f, seed + static_cast<std::uint64_t>(time * 1000));
            time += random.Range(0.09, 0.25);
        }
        Note(sound, Instrument::Bell, 7.0, 0.2, 88, 0.2f, seed);
        return sound;
    }
    default: {
        // A far-off air-raid siren, its pitch rising and falling with its loudness.
        return Render(9, seed, [](double t, Random&) {
            const double rise = 0.5 - 0.5 * std::cos(2 * k_pi * t / 9);
            const double phase = 2 * k_pi * (300 * t + 250 * (t / 2 - 9 / (4 * k_pi) * std::sin(2 * k_pi * t / 9)));
            return static_cast<float>((std::sin(phase) + 0.3 * std::sin(2 * phase)) * 0.08 * rise);
        });
    }
    }
}

Stereo PageTurn()
{
    return Whoosh(0.22, 2500, 900, 1.2f, 3001);
}

}
