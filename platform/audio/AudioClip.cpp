/*
 * Turns the bytes of a sound file into clips of interleaved stereo 16-bit samples. Decode looks at
 * the first four bytes and takes the Ogg or the WAV path. The WAV path has SDL load the data and
 * convert it to floats, which the float constructor then scales to 16 bits. The Ogg path refuses
 * another sample rate instead of resampling, and scales each sample as it is read. Both read the
 * caller's bytes in place, so these must stay valid until the call returns.
 */
#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vorbis/vorbisfile.h>

namespace platform::audio {

namespace {

// Clamping comes before scaling so that loud peaks cannot overflow 16 bits: 1.5 gives 32767 and
// -1.5 gives -32767. In between the result is rounded: 0.5 scales to 16383.5 and becomes 16384.
std::int16_t ToSample(float value)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * AudioClip::k_scale));
}

}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples) : m_Name(std::move(name))
{
    m_Samples.reserve(samples.size());
    for (float sample : samples)
        m_Samples.push_back(ToSample(sample));
    m_Samples.resize(m_Samples.size() - m_Samples.size() % k_channels);
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples)
    : m_Name(std::move(name)), m_Samples(std::move(samples))
{
    // A trailing half frame cannot be played; dropping it keeps FrameCount exact.
    m_Samples.resize(m_Samples.size() - m_Samples.size() % k_channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, std::string name)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        log::Warning("The sound {} is too large", name);
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec {};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the stream itself, on failure too. Empty input yields no
    // stream and ends here as well.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
        log::Warning("Cannot read the sound {}: {}", name, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT convert {};
    const int built
        = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, k_channels, k_sampleRate);
    if (built < 0) {
        SDL_FreeWAV(buffer);
        log::Warning("Cannot convert the sound {}: {}", name, SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer needs len_mult times the input's size, not just room
    // for the input. For example, 1000 bytes of mono 16-bit sound at 44100 Hz are 500 frames,
    // which end up as 500 x 2 x 4 = 4000 bytes.
    std::vector<std::uint8_t> work(static_cast<std::size_t>(length)
                                   * static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&convert) != 0) {
        log::Warning("Cannot convert the sound {}: {}", name, SDL_GetError());
        return nullptr;
    }
    // When built is 0 the data already has the wanted format and no conversion ran to set len_cvt,
    // so the loaded length counts.
    const std::size_t converted = built > 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}

namespace platform::audio {

namespace {

// Reads an Ogg stream from memory for vorbisfile.
struct MemoryStream
{
    std::span<const std::uint8_t> bytes;
    std::size_t position { 0 };

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self)
    {
        auto* stream = static_cast<MemoryStream*>(self);
        const std::size_t wanted = size * count;
        // The subtraction cannot wrap, since position never passes the size: Seek refuses such
        // targets and Read advances by no more than what is left. At the end this gives 0, which
        // vorbisfile takes as end of data.
        const std::size_t available = std::min(wanted, stream->bytes.size() - stream->position);
        std::memcpy(out, stream->bytes.data() + stream->position, available);
        stream->position += available;
        return size == 0 ? 0 : available / size;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence)
    {
        auto* stream = static_cast<MemoryStream*>(self);
        const auto size = static_cast<ogg_int64_t>(stream->bytes.size());
        ogg_int64_t target = offset;
        if (whence == SEEK_CUR)
            target += static_cast<ogg_int64_t>(stream->position);
        else if (whence == SEEK_END)
            target += size;
        // The size itself is a valid target, as vorbisfile seeks to the end to learn the stream's
        // length. A refused seek leaves the position as it was.
        if (target < 0 || target > size)
            return -1;
        stream->position = static_cast<std::size_t>(target);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<MemoryStream*>(self)->position); }
};

}

bool AudioClip::IsOgg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name)
{
    return IsOgg(bytes) ? FromOgg(bytes, std::move(name)) : FromWav(bytes, std::move(name));
}

std::shared_ptr<const AudioClip> AudioClip::FromOgg(std::span<const std::uint8_t> bytes, std::string name)
{
    MemoryStream stream { bytes };
    const ov_callbacks callbacks { &MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell };
    OggVorbis_File file;
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        log::Warning("Cannot read the sound {}: not an Ogg Vorbis stream", name);
        return nullptr;
    }
    // From here on every return runs ov_clear. Being declared after stream and file, the closer is
    // destroyed before them, while both can still be used.
    const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&file, &ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->rate != k_sampleRate || info->channels < 1 || info->channels > 2) {
        log::Warning("Cannot read the sound {}: it must be mono or stereo at {} Hz", name, k_sampleRate);
        return nullptr;
    }
    const int channels = info->channels;
    std::vector<std::int16_t> samples;
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0)
        samples.reserve(static_cast<std::size_t>(total) * k_channels);
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0)
            break;
        if (frames < 0) {
            log::Warning("Cannot read the sound {}: the stream is damaged", name);
            return nullptr;
        }
        for (long i = 0; i < frames; ++i) {
            samples.push_back(ToSample(pcm[0][i]));
            // For stereo this is channel 1; for mono it is channel 0 again, so the one channel
            // sounds on both sides.
            samples.push_back(ToSample(pcm[channels - 1][i]));
        }
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}
