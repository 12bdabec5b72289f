/*
 * Turns elapsed seconds into whole mixer frames, and fills the history from the OnStart hook,
 * which Mixer::Start calls once the voice is in its list.
 */
#include "platform/audio/RecordingBackend.h"

#include <cmath>

namespace platform::audio {

RecordingBackend::RecordingBackend()
{
    m_Mixer.OnStart = [this](const VoiceState& voice) { m_History.push_back({ voice, m_Mixer.Now() }); };
}

std::shared_ptr<const AudioClip> RecordingBackend::DecodeClip(std::span<const std::uint8_t> bytes, std::string name)
{
    return AudioClip::Decode(bytes, std::move(name));
}

void RecordingBackend::Update(double deltaSeconds)
{
    if (deltaSeconds > 0.0)
        m_PendingFrames += deltaSeconds * AudioClip::k_sampleRate;
    // With 735.6 frames pending, 735 are skipped and 0.6 waits for the next call.
    const double whole = std::floor(m_PendingFrames);
    m_PendingFrames -= whole;
    m_Mixer.Skip(static_cast<std::int64_t>(whole));
    m_Mixer.MarkFrame();
}

}
