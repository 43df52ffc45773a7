#include "gui/toolkit/StackBlur.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zu
{
namespace
{
/* Stack Blur weights the neighbour at distance d (|d| <= r) by r + 1 - d, so the weights sum to
   (r + 1)^2. Moving one pixel on, the weighted sum loses the pixels at and behind the centre
   (the "outgoing" half of the stack, r + 1 pixels) and gains the r + 1 pixels ahead of it (the
   "incoming" half); both halves are themselves running sums. Every pixel costs a few additions
   whatever the radius.

   Sums stay below 255 x 255^2 < 2^24 for radii up to 254, so the float division is exact
   enough that a uniform image stays uniform, and as it is monotonic a premultiplied colour
   never ends up above its alpha. */
constexpr int maxRadius = 254;

/** Rows blurred together in the horizontal pass: a strip of them, turned on its side, is blurred
    down its columns like the vertical pass, so both passes run along memory. */
constexpr int stripRows = 16;

/** The weighted sum divided by the weights' total (given as its inverse), rounded. */
inline uint8_t average (uint32_t weightedSum, float inverseTotal) noexcept
{
    // Through int32: the vector units convert signed integers only.
    return (uint8_t) (int32_t) ((float) (int32_t) weightedSum * inverseTotal + 0.5f);
}

/** One row of a column pass: writes the averages, then moves every column's sums one row on. */
void writeAndAdvance (uint8_t* __restrict out, uint32_t* __restrict sum, uint32_t* __restrict incoming,
                      uint32_t* __restrict outgoing, const uint8_t* leaving, const uint8_t* next, const uint8_t* ahead,
                      int n, float inverseTotal)
{
    for (int k = 0; k < n; ++k)
    {
        out[k] = average (sum[k], inverseTotal);
        sum[k] += incoming[k] - outgoing[k];
        outgoing[k] += (uint32_t) next[k] - leaving[k];
        incoming[k] += (uint32_t) ahead[k] - next[k];
    }
}

/** Blurs every byte column of `src` (`height` rows of `rowBytes` bytes) into `dst`; rows beyond
    the first and last repeat them. */
void blurColumns (const uint8_t* src, size_t srcLineStride, uint8_t* dst, size_t dstLineStride, int rowBytes,
                  int height, int r, std::vector<uint32_t>& sums)
{
    const float inverseTotal = 1.0f / (float) ((r + 1) * (r + 1));
    const int last = height - 1;
    auto row = [src, srcLineStride, last] (int y) { return src + (size_t) std::clamp (y, 0, last) * srcLineStride; };

    sums.assign ((size_t) rowBytes * 3, 0);
    uint32_t* sum = sums.data();
    uint32_t* incoming = sum + rowBytes;
    uint32_t* outgoing = incoming + rowBytes;

    // The stack around row 0: its left half (r + 1 rows) is all row 0.
    const uint8_t* top = row (0);
    for (int k = 0; k < rowBytes; ++k)
    {
        outgoing[k] = (uint32_t) (r + 1) * top[k];
        sum[k] = (uint32_t) ((r + 1) * (r + 2) / 2) * top[k];
    }
    for (int i = 1; i <= r + 1; ++i)
    {
        const uint8_t* p = row (i);
        const auto weight = (uint32_t) (r + 1 - i);
        for (int k = 0; k < rowBytes; ++k)
        {
            incoming[k] += p[k];
            sum[k] += weight * p[k];
        }
    }

    for (int y = 0; y < height; ++y)
        writeAndAdvance (dst + (size_t) y * dstLineStride, sum, incoming, outgoing, row (y - r), row (y + 1),
                         row (y + r + 2), rowBytes, inverseTotal);
}

/** Blurs the rows of the bitmap into `out` (packed rows), a strip at a time: the strip is turned
    so that each of its pixel columns becomes a row, blurred down, and turned back. */
template <size_t N>
void blurRows (const juce::Image::BitmapData& data, uint8_t* out, int r, std::vector<uint32_t>& sums)
{
    const int width = data.width;
    const size_t rowBytes = (size_t) width * N;
    std::vector<uint8_t> turned ((size_t) width * stripRows * N), blurred (turned.size());

    for (int y0 = 0; y0 < data.height; y0 += stripRows)
    {
        const int rows = std::min (stripRows, data.height - y0);
        const size_t lane = (size_t) rows * N; // one pixel column of the strip

        for (size_t x = 0; x < (size_t) width; ++x)
            for (int j = 0; j < rows; ++j)
                std::memcpy (turned.data() + x * lane + (size_t) j * N, data.getLinePointer (y0 + j) + x * N, N);

        blurColumns (turned.data(), lane, blurred.data(), lane, (int) lane, width, r, sums);

        for (size_t x = 0; x < (size_t) width; ++x)
            for (int j = 0; j < rows; ++j)
                std::memcpy (out + (size_t) (y0 + j) * rowBytes + x * N, blurred.data() + x * lane + (size_t) j * N, N);
    }
}
} // namespace

void stackBlur (juce::Image& image, int radius)
{
    if (radius < 1 || ! image.isValid() || image.getWidth() < 1 || image.getHeight() < 1)
        return;

    const int r = std::min (radius, maxRadius);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);
    const int rowBytes = data.width * data.pixelStride;

    // Rows go from the image into a packed copy, columns from the copy back into the image.
    std::vector<uint8_t> rows ((size_t) rowBytes * (size_t) data.height);
    std::vector<uint32_t> sums;
    switch (data.pixelStride)
    {
        case 1: blurRows<1> (data, rows.data(), r, sums); break;
        case 3: blurRows<3> (data, rows.data(), r, sums); break;
        case 4: blurRows<4> (data, rows.data(), r, sums); break;
        default:
            jassertfalse; // no other pixel layout exists
            return;
    }
    blurColumns (rows.data(), (size_t) rowBytes, data.data, (size_t) data.lineStride, rowBytes, data.height, r, sums);
}
} // namespace zu
