// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures as arrays in the program itself, written at build
// time from the PNG files by quendrel_embed_pictures (embed_pictures.cpp):
// each a palette picture, its colour table and one palette index per pixel,
// row by row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quendrel {

struct EmbeddedPicture {
    const char* name;               // "quendrel.png", "picture@2x.png", ...
    int width;
    int height;
    const std::uint32_t* colours;   // ARGB, not premultiplied (QRgb)
    long long colourCount;
    const unsigned char* pixels;    // width * height palette indices
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;

}  // namespace quendrel
