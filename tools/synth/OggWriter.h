#pragma once

#include "Dsp.h"

#include <filesystem>

namespace synth {

// Writes the buffer as an Ogg Vorbis file at the given quality (-0.1 .. 1). The stream serial and
// the comments are fixed, so the same samples always give the same bytes. False when the file
// cannot be written.
bool WriteOgg(const Stereo& buffer, const std::filesystem::path& path, float quality);

}
