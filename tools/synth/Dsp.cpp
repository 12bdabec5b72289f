#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Stereo::Add(std::size_t frame, float value, float pan)
{
    if (frame >= left.size())
        return;
    // Equal-power panning, pan from -1 (left) to 1 (right).
    const double angle = (pan + 1.0) * k_pi / 4.0;
    left[frame] += value * static_cast<float>(std::cos(angle));
    right[frame] += value * static_cast<float>(std::sin(angle));
}

void Stereo::Mix(const Stereo& other, float gain)
{
    if (other.Frames() > Frames()) {
        left.resize(other.Frames());
        right.resize(other.Frames());
    }
    for (std::size_t i = 0; i < other.Frames(); ++i) {
        left[i] += other.left[i] * gain;
        right[i] += other.right[i] * gain;
    }
}

float Stereo::Peak() const
{
    float peak = 0;
    for (std::size_t i = 0; i < Frames(); ++i)
        peak = std::max({ peak, std::fabs(left[i]), std::fabs(right[i]) });
    return peak;
}

float Stereo::Rms() const
{
    double sum = 0;
    for (std::size_t i = 0; i < Frames(); ++i)
        sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    return Frames() ? static_cast<float>(std::sqrt(sum / (2.0 * static_cast<double>(Frames())))) : 0.0f;
}

void Stereo::Scale(float gain)
{
    for (std::size_t i = 0; i < Frames(); ++i) {
        left[i] *= gain;
        right[i] *= gain;
    }
}

std::uint64_t Random::Next()
{
    m_State ^= m_State >> 12;
    m_State ^= m_State << 25;
    m_State ^= m_State >> 27;
    return m_State * 0x2545F4914F6CDD1Dull;
}

float Random::Noise()
{
    return static_cast<float>(static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
}

double Random::Range(double low, double high)
{
    return low + (high - low) * (static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53));
}

void Filter::Set(double cutoffHz, double resonance)
{
    const double cutoff = std::clamp(cutoffHz, 20.0, k_sampleRate / 6.0);
    m_F = static_cast<float>(2.0 * std::sin(k_pi * cutoff / k_sampleRate));
    m_Q = static_cast<float>(1.0 / std::max(0.5, resonance));
}

void Filter::Process(float input)
{
    m_Low += m_F * m_Band;
    m_High = input - m_Low - m_Q * m_Band;
    m_Band += m_F * m_High;
}

double MidiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float Adsr(double t, double held, double attack, double decay, float sustain, double release)
{
    auto level = [&](double time) -> double {
        if (time < attack)
            return time / attack;
        if (time < attack + decay)
            return 1.0 - (1.0 - sustain) * (time - attack) / decay;
        return sustain;
    };
    if (t < 0)
        return 0;
    if (t < held)
        return static_cast<float>(level(t));
    const double after = t - held;
    if (after >= release)
        return 0;
    return static_cast<float>(level(held) * (1.0 - after / release));
}

namespace {

double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Comb
{
    std::vector<float> line;
    std::size_t index { 0 };
    float feedback { 0.8f };
    float damp { 0.3f };
    float store { 0 };

    float Process(float input)
    {
        const float output = line[index];
        store = output * (1 - damp) + store * damp;
        line[index] = input + store * feedback;
        index = (index + 1) % line.size();
        return output;
    }
};

struct Allpass
{
    std::vector<float> line;
    std::size_t index { 0 };

    float Process(float input)
    {
        const float delayed = line[index];
        const float output = -input + delayed;
        line[index] = input + delayed * 0.5f;
        index = (index + 1) % line.size();
        return output;
    }
};

void ReverbSide(std::vector<float>& samples, float wet, float roomSize, int spread)
{
    const int combLengths[] = { 1116, 1188, 1277, 1356, 1422, 1491 };
    const int allpassLengths[] = { 556, 441, 341 };
    std::vector<Comb> combs;
    for (int length : combLengths) {
        Comb comb;
        comb.line.assign(static_cast<std::size_t>(length + spread), 0.0f);
        comb.feedback = 0.7f + 0.28f * roomSize;
        combs.push_back(std::move(comb));
    }
    std::vector<Allpass> allpasses;
    for (int length : allpassLengths)
        allpasses.push_back({ std::vector<float>(static_cast<std::size_t>(length + spread), 0.0f) });
    for (float& sample : samples) {
        const float input = sample * 0.015f;
        float out = 0;
        for (Comb& comb : combs)
            out += comb.Process(input);
        for (Allpass& allpass : allpasses)
            out = allpass.Process(out);
        sample = sample * (1 - wet * 0.5f) + out * wet * 4.0f;
    }
}

}

float Saw(double phase, double increment)
{
    return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, increment));
}

void Reverb(Stereo& buffer, float wet, float roomSize)
{
    ReverbSide(buffer.left, wet, roomSize, 0);
    ReverbSide(buffer.right, wet, roomSize, 23);
}

}
