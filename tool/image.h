// An 8-bit RGB picture in memory, and writing it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct RgbImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom, three bytes a pixel

    RgbImage() = default;
    RgbImage(int32_t w, int32_t h, Rgb fill);
    Rgb At(int32_t x, int32_t y) const;
    // Pixels outside the picture are ignored.
    void Set(int32_t x, int32_t y, Rgb colour);
    void FillRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgb colour);  // [x0, x1) x [y0, y1)
    // Text in the built-in 5x7 stroke font, scaled by an integer factor, top-left at (x, y).
    void DrawText(int32_t x, int32_t y, const std::string& text, Rgb colour, int32_t scale = 1);
    // Width in pixels of text drawn at scale 1.
    static int32_t TextWidth(const std::string& text);
};

// False when the file cannot be written.
bool WritePng(const std::string& path, const RgbImage& image);
