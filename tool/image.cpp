/*
 * Keeps an RGB picture as one packed byte array, draws rectangles and text into it and saves it as
 * PNG. All drawing ends in Set, which drops pixels outside the picture, so callers may draw partly
 * or wholly beyond the edges. Text is a set of small filled rectangles obtained from the font
 * library.
 */
#include "tool/image.h"

#include <algorithm>
#include <vector>

// Debian's single-file libraries, compiled here without the project's warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_easy_font.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#pragma GCC diagnostic pop

// Negative sizes become 0, giving an empty picture. The array must have its size before FillRect
// runs, because Set writes straight into it.
RgbImage::RgbImage(int32_t w, int32_t h, Rgb fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    FillRect(0, 0, width, height, fill);
}

Rgb RgbImage::At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Rgb{0, 0, 0};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

void RgbImage::Set(int32_t x, int32_t y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

// Clipping first keeps the loops short for huge rectangles; one that is reversed or wholly outside
// leaves an empty range and draws nothing.
void RgbImage::FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb colour) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) Set(x, y, colour);
}

void RgbImage::DrawText(int32_t x, int32_t y, const std::string& text, Rgb colour, int32_t scale) {
    // The font gives axis-aligned quads of 4 vertices, 16 bytes each (x, y, z, colour).
    std::vector<char> buffer(text.size() * 300 + 64);
    // The font library takes a non-const char pointer, hence the copy.
    std::string copy = text;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    const float* v = reinterpret_cast<const float*>(buffer.data());
    // Each quad is 4 vertices of 4 floats, so v advances by 16. Elements 0 and 1 are one corner, 8
    // and 9 the opposite one; min and max make the order of corners irrelevant.
    for (int q = 0; q < quads; ++q, v += 16) {
        const float left = std::min(v[0], v[8]), right = std::max(v[0], v[8]);
        const float top = std::min(v[1], v[9]), bottom = std::max(v[1], v[9]);
        const auto at = [scale](float coordinate) { return static_cast<int32_t>(coordinate) * scale; };  // the font's grid is whole
        FillRect(x + at(left), y + at(top), x + at(right), y + at(bottom), colour);
    }
}

int32_t RgbImage::TextWidth(const std::string& text) {
    std::string copy = text;
    return stb_easy_font_width(copy.data());
}

bool WritePng(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    // Rows are packed without padding, so the stride is width * 3.
    return stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3) != 0;
}
