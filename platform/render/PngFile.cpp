/*
 * Converts between premultiplied framebuffers and picture files, which hold straight colour.
 * Saving divides the alpha out into a copy, has SDL_image encode that copy through a stream that
 * collects bytes, and only then passes the finished bytes to AtomicFile. Loading goes the other
 * way: the whole file is read, decoded and premultiplied row by row. A failed step ends either
 * path early, with false or nullopt.
 */
#include "platform/render/PngFile.h"

#include "platform/assets/PictureDecoder.h"
#include "platform/log/Log.h"
#include "platform/render/PixelMath.h"
#include "platform/store/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace platform::render {

namespace {

// The stream holds only the vector's address, so the vector must outlive the stream.
std::vector<uint8_t>& SinkBytes(SDL_RWops* stream)
{
    return *static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
}

// An SDL stream that appends whatever is written to a byte vector, so the PNG is encoded in
// memory and then written as one atomic file.
SDL_RWops* OpenByteSink(std::vector<uint8_t>& bytes)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return nullptr;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(SinkBytes(self).size()); };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered; an encoder that needs to rewind fails cleanly.
        if (offset != 0 || whence == RW_SEEK_SET)
            return -1;
        // Writes only append, so the current position and the end are both the size.
        return static_cast<Sint64>(SinkBytes(self).size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        std::vector<uint8_t>* target = &SinkBytes(self);
        const auto* begin = static_cast<const uint8_t*>(data);
        target->insert(target->end(), begin, begin + size * count);
        // SDL counts objects here, not bytes: size * count bytes are appended, count is returned.
        return count;
    };
    // Frees the stream alone; the vector stays with the caller, who reads it after the close.
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}

bool PngFile::Save(const Framebuffer& picture, const std::filesystem::path& path)
{
    if (picture.IsEmpty()) {
        log::Error("PngFile::Save: nothing to write to '{}'", path.string());
        return false;
    }
    // The surface borrows this buffer instead of copying it, so the buffer must live until
    // SDL_FreeSurface.
    std::vector<uint32_t> straight(picture.Pixels().size());
    for (size_t i = 0; i < straight.size(); ++i)
        straight[i] = pixel::Unpremultiply(picture.Pixels()[i]);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), picture.GetWidth(), picture.GetHeight(),
                                                              32, picture.GetWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::Error("PngFile::Save: {}", SDL_GetError());
        return false;
    }
    std::vector<uint8_t> bytes;
    SDL_RWops* sink = OpenByteSink(bytes);
    // The 1 leaves closing the sink to SDL_image, so it is not closed here; a null sink is stopped
    // by the && before the call.
    const bool bEncoded = sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
    SDL_FreeSurface(surface);
    if (!bEncoded) {
        log::Error("PngFile::Save: cannot encode '{}': {}", path.string(), IMG_GetError());
        return false;
    }
    if (!store::AtomicFile::Write(path, bytes)) {
        log::Error("PngFile::Save: cannot write '{}'", path.string());
        return false;
    }
    return true;
}

std::optional<Framebuffer> PngFile::Load(const std::filesystem::path& path)
{
    const std::optional<std::string> bytes = store::AtomicFile::Read(path);
    if (!bytes)
        return std::nullopt;
    const auto bitmap = assets::PictureDecoder::Decode(
        { reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size() }, path.string());
    if (!bitmap)
        return std::nullopt;
    Framebuffer picture(bitmap->GetWidth(), bitmap->GetHeight());
    // The pointer runs on from one row to the next without a skip, so the decoded rows must be
    // packed at four bytes per pixel.
    const uint8_t* rgba = bitmap->Pixels().data();
    for (int y = 0; y < picture.GetHeight(); ++y) {
        uint32_t* target = picture.Row(y);
        for (int x = 0; x < picture.GetWidth(); ++x, rgba += 4)
            target[x] = pixel::Premultiply(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    return picture;
}

}
