/*
 * Lays out a page as a title and rows of captioned cells, each filled by a draw function called in
 * cell coordinates and clipped to the cell. Callers build a Sheet with startRow and add, and may
 * call magnified; render then measures the widest row, draws everything at the pixel scale and
 * returns the image, which writePng saves. Host is a disableable parent that lends its enabled
 * state to one child.
 */
#pragma once

// The gallery's page: a grid of captioned cells, each drawing one widget look.

#include "gui/toolkit/ZuCLAF_Base.h"

#include <functional>
#include <vector>

namespace gallery
{
constexpr float pixelScale = 2.0f; // drawn at twice the design size, as on a high-density screen
// Reserved at the start of every row only when at least one row has a label.
constexpr int rowLabelWidth = 170;
constexpr int captionHeight = 14;
inline const juce::Colour sheetBackground (0xff121212);
inline const juce::Colour captionColour (0x99ffffff);

using DrawFn = std::function<void (juce::Graphics&)>;

/** A grid of captioned cells with an optional label at the start of each row. */
class Sheet
{
public:
    Sheet (juce::String sheetTitle, int cellWidth, int cellHeight, float scale = pixelScale)
        : title (std::move (sheetTitle)), cellW (cellWidth), cellH (cellHeight), pixels (scale)
    {}

    /** Enlarges the rendered page n times, pixel for pixel, so that a small zoom can be looked at. */
    Sheet& magnified (int n)
    {
        // Any n below 1 is treated as 1, leaving the image unscaled.
        magnify = std::max (n, 1);
        return *this;
    }

    void startRow (juce::String label) { rows.push_back ({ std::move (label), {} }); }

    void add (juce::String caption, DrawFn draw)
    {
        // A cell added before any startRow opens an unlabelled row.
        if (rows.empty())
            startRow ({});
        rows.back().cells.push_back ({ std::move (caption), std::move (draw) });
    }

    juce::Image render() const
    {
        size_t columns = 1;
        bool anyLabel = false;
        for (const auto& row : rows)
        {
            columns = std::max (columns, row.cells.size());
            anyLabel = anyLabel || row.label.isNotEmpty();
        }
        const int labelW = anyLabel ? rowLabelWidth : 0;
        // Each cell steps 10 units beyond its size, and vertically its caption is added; for 90 ×
        // 44 cells that is 100 and 68.
        const int pitchX = cellW + 10, pitchY = cellH + captionHeight + 10;
        // For 3 columns with labels: 10 + 170 + 300 = 480 design units wide; the height is 30 for
        // the title plus one pitch per row.
        const int width = 10 + labelW + (int) columns * pitchX;
        const int height = 30 + (int) rows.size() * pitchY;

        // At scale 2, 480 units give 960 pixels; the image starts cleared.
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) width * pixels),
                           juce::roundToInt ((float) height * pixels), true);
        juce::Graphics g (image);
        // From here on, positions and sizes are given in design units.
        g.addTransform (juce::AffineTransform::scale (pixels));
        g.fillAll (sheetBackground);
        ZuCLAF_Base::drawText3 (g, title, "Medium", { 10.0f, 4.0f, (float) width - 20.0f, 20.0f }, 13.0f,
                                juce::Colours::white, juce::Justification::centredLeft);

        for (size_t r = 0; r < rows.size(); ++r)
        {
            const int y = 30 + (int) r * pitchY;
            if (rows[r].label.isNotEmpty())
                ZuCLAF_Base::drawText3 (g, rows[r].label, "Regular",
                                        { 10.0f, (float) (y + captionHeight), (float) labelW - 10.0f, (float) cellH },
                                        11.0f, captionColour, juce::Justification::centredLeft);
            for (size_t c = 0; c < rows[r].cells.size(); ++c)
            {
                const int x = 10 + labelW + (int) c * pitchX;
                const auto& cell = rows[r].cells[c];
                ZuCLAF_Base::drawText3 (g, cell.caption, "Regular",
                                        { (float) x, (float) y, (float) cellW, (float) captionHeight }, 9.0f,
                                        captionColour, juce::Justification::centredLeft);
                // Saves and restores the graphics state so each cell's origin and clip end with
                // that cell.
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (x, y + captionHeight);
                // A draw function cannot paint outside its own cell.
                g.reduceClipRegion (0, 0, cellW, cellH);
                cell.draw (g);
            }
        }
        // Low resampling quality keeps the enlarged pixels as hard blocks.
        if (magnify > 1)
            return image.rescaled (image.getWidth() * magnify, image.getHeight() * magnify,
                                   juce::Graphics::lowResamplingQuality);
        return image;
    }

private:
    struct Cell
    {
        juce::String caption;
        DrawFn draw;
    };
    struct Row
    {
        juce::String label;
        std::vector<Cell> cells;
    };

    juce::String title;
    int cellW, cellH;
    float pixels;
    int magnify = 1;
    std::vector<Row> rows;
};

/** A parent that can be disabled, so "enabled" means the widget and all its parents. */
struct Host : juce::Component
{
    // The Host takes the child's size and adds the child at the child's own position.
    explicit Host (juce::Component& child, bool enabled)
    {
        setSize (child.getWidth(), child.getHeight());
        addAndMakeVisible (child);
        setEnabled (enabled);
    }
    // Releases the child so it outlives the Host.
    ~Host() override { removeAllChildren(); }
};

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    // JUCE's FileOutputStream writes at the end of an existing file, so deleting first leaves only
    // the new PNG.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // False if the file cannot be opened or the PNG cannot be written.
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace gallery
