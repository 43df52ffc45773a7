#include <benchmark/benchmark.h>

#include "gui/toolkit/StackBlur.h"

namespace
{
/** The about box blurs a snapshot of the whole window: 1205 x 643 at zoom 1, radius 4. The
    arguments are width, height and zoom x 100. */
void stackBlurWindowSnapshot (benchmark::State& state)
{
    const auto zoom = (double) state.range (2) / 100.0;
    const auto width = juce::roundToInt ((double) state.range (0) * zoom);
    const auto height = juce::roundToInt ((double) state.range (1) * zoom);

    juce::Image image (juce::Image::ARGB, width, height, false);
    juce::Random random (1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (
                x, y, juce::Colour ((juce::uint32) random.nextInt())); // blurring costs the same whatever the content

    for (auto _ : state)
    {
        zu::stackBlur (image, 4);
        benchmark::ClobberMemory();
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter ((double) width * height * (double) state.iterations() / 1.0e6, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (stackBlurWindowSnapshot)
    ->Args ({ 1205, 643, 100 })
    ->Args ({ 1205, 643, 200 })
    ->Unit (benchmark::kMillisecond);
