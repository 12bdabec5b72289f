#pragma once

#include <cstdint>

// The inner loops of the rasteriser: one row of pixels blended at a time. With SSE2 (every x86-64
// processor) four pixels go through at once in 16-bit lanes; elsewhere the scalar pixel math runs.
// All pixels premultiplied (see PixelMath.h).
namespace platform::render::spans {

// target[i] = colour.
void Fill(uint32_t* target, int count, uint32_t colour);
// target[i] = colour over target[i].
void FillOver(uint32_t* target, int count, uint32_t colour);
// target[i] = source[i] over target[i].
void CopyOver(uint32_t* target, const uint32_t* source, int count);
// target[i] = source[i] over background.
void CopyOverColour(uint32_t* target, const uint32_t* source, int count, uint32_t background);
// target[i] = (source[i] times tint) over target[i]; a white tint copies.
void TintOver(uint32_t* target, const uint32_t* source, int count, uint32_t tint);
// target[i] = (colour scaled by coverage[i]) over target[i].
void MaskOver(uint32_t* target, const uint8_t* coverage, int count, uint32_t colour);

}
