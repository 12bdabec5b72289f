/*
 * Encodes a stereo buffer as Ogg Vorbis in a single call. Samples go to the encoder in chunks,
 * come back as blocks, become packets, and are gathered into pages that are written to the file.
 * After a failed write the encoding still runs to its end, so the clean-up is reached, but no
 * further pages are written.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace synth {

namespace {

// Lets unique_ptr close the file on each return path; it is not called for a null pointer.
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A page is a header and a body in separate memory, and the header must come first. A short write
// counts as failure.
bool WritePage(std::FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file)
        == static_cast<std::size_t>(page.header_len)
        && std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file)
        == static_cast<std::size_t>(page.body_len);
}

}

bool WriteOgg(const Stereo& buffer, const std::filesystem::path& path, float quality)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "wb"));
    if (!file)
        return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // The info structure has to be cleared even when the settings are refused. The file is already
    // open by now, so a refusal leaves an empty one behind.
    if (vorbis_encode_init_vbr(&info, 2, k_sampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "kelvor-synth");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4B454C56);

    bool bOk = true;
    ogg_packet header, headerComment, headerCode;
    // A Vorbis stream must begin with these three packets in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flush forces out pages that are not yet full, so the audio starts on a fresh page as the
    // format requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        bOk = bOk && WritePage(file.get(), page);

    constexpr std::size_t k_chunk = 4096;
    std::size_t written = 0;
    bool bEnd = false;
    while (!bEnd) {
        const std::size_t count = std::min(k_chunk, buffer.Frames() - written);
        // Writing zero frames tells the encoder that the input is over; it then marks the final
        // packet, which ends the outer loop.
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** channels = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy_n(buffer.left.begin() + static_cast<std::ptrdiff_t>(written), count, channels[0]);
            std::copy_n(buffer.right.begin() + static_cast<std::ptrdiff_t>(written), count, channels[1]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            written += count;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // The packet argument is null because the packets are collected through the bitrate
            // calls that follow.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    bOk = bOk && WritePage(file.get(), page);
                    if (ogg_page_eos(&page))
                        bEnd = true;
                }
            }
        }
    }
    // Released in reverse order of dependence: the block and the analysis state refer to the info,
    // so that goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Flushing here brings out errors held back by buffering, such as a full disk, which the
    // closer would not report.
    return bOk && std::fflush(file.get()) == 0;
}

}
