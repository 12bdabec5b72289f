#include "platform/audio/RecordingBackend.h"

#include <cmath>

namespace platform::audio {

RecordingBackend::RecordingBackend()
{
    m_mixer.OnStart = [this](const VoiceState& voice) { m_history.push_back({ voice, m_mixer.Now() }); };
}

std::shared_ptr<const AudioClip> RecordingBackend::DecodeClip(std::span<const std::uint8_t> bytes, std::string name)
{
    return AudioClip::FromWav(bytes, std::move(name));
}

void RecordingBackend::Update(double deltaSeconds)
{
    if (deltaSeconds > 0.0)
        m_pendingFrames += deltaSeconds * AudioClip::k_sampleRate;
    const double whole = std::floor(m_pendingFrames);
    m_pendingFrames -= whole;
    m_mixer.Skip(static_cast<std::int64_t>(whole));
    m_mixer.MarkFrame();
}

}
