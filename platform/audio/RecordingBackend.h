#pragma once

#include "platform/audio/AudioBackend.h"

#include <vector>

namespace platform::audio {

// A silent backend for tests and machines without a sound device: time moves with Update (whole
// frames of the mixer's rate, the remainder carried), and every voice started is recorded with
// its clip, volume, position and start time. It reads Ogg Vorbis and WAV files.
class RecordingBackend : public AudioBackend
{
public:
    struct Played
    {
        VoiceState voice;
        std::int64_t startTime { 0 };
    };

    RecordingBackend();

    std::shared_ptr<const AudioClip> DecodeClip(std::span<const std::uint8_t> bytes, std::string name) override;
    void Update(double deltaSeconds) override;

    const std::vector<Played>& History() const { return m_History; }
    std::vector<VoiceState> Playing() const { return m_Mixer.Voices(); }

private:
    std::vector<Played> m_History;
    double m_PendingFrames { 0.0 };
};

}
