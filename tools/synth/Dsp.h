#pragma once

#include <cstdint>
#include <vector>

namespace synth {

constexpr int k_sampleRate = 44100;
constexpr double k_pi = 3.14159265358979323846;

// A stereo buffer of float samples at k_sampleRate.
struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;

    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) { }
    std::size_t Frames() const { return left.size(); }
    void Add(std::size_t frame, float value, float pan);
    void Mix(const Stereo& other, float gain);
    float Peak() const;
    float Rms() const;
    void Scale(float gain);
};

// The one source of randomness: seeded per clip, so every render gives the same samples.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_State(seed * 0x9E3779B97F4A7C15ull + 1) { }
    std::uint64_t Next();
    // Uniform in [-1, 1).
    float Noise();
    // Uniform in [low, high).
    double Range(double low, double high);

private:
    std::uint64_t m_State;
};

// A state-variable filter (two poles) giving low, band and high pass at once.
class Filter
{
public:
    void Set(double cutoffHz, double resonance);
    void Process(float input);
    float Low() const { return m_Low; }
    float Band() const { return m_Band; }
    float High() const { return m_High; }

private:
    float m_F { 0.1f };
    float m_Q { 1.0f };
    float m_Low { 0 };
    float m_Band { 0 };
    float m_High { 0 };
};

double MidiToHz(double note);
// Attack, decay to the sustain level, release after the held length; in seconds.
float Adsr(double t, double held, double attack, double decay, float sustain, double release);
// A saw without the worst of its aliasing.
float Saw(double phase, double increment);
// A plate-like reverb: a few combs and allpasses per side, mixed in at wet.
void Reverb(Stereo& buffer, float wet, float roomSize);

}
