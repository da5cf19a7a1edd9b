#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ashfront {

class TextRasteriser;

// Breaks a label's text into lines that fit its width, and with best fit picks the largest size
// up to the label's own at which the whole text fits its box.
class TextLayout {
public:
    struct Lines {
        int pixelSize = 0;
        int lineSkip = 0;
        int width = 0;  // of the widest line
        std::vector<std::string_view> lines;  // views into the text laid out
        int height() const { return lineSkip * static_cast<int>(lines.size()); }
    };

    explicit TextLayout(TextRasteriser& text) : text_(text) {}

    // The smallest size best fit shrinks to, as a share of the label's own size.
    static constexpr float kBestFitFloor = 0.25f;

    void Lay(std::string_view text, int pixelSize, bool bestFit, int boxWidth, int boxHeight, Lines& out);
    // The width of one line at that size.
    int Measure(std::string_view line, int pixelSize);

private:
    void Wrap(std::string_view text, int pixelSize, int boxWidth, Lines& out);

    TextRasteriser& text_;
};

}  // namespace ashfront
