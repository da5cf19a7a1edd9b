/*
 * Lay wraps the text at the label's size and, with best fit, wraps it again at smaller sizes to
 * find the largest that fits. Each Wrap refills the caller's Lines from scratch, so the result is
 * that of the last call. The lines are views, so the text has to outlive them.
 */
#include "render/TextLayout.h"

#include <algorithm>

#include "render/TextRasteriser.h"

namespace ashfront {

int TextLayout::Measure(std::string_view line, int pixelSize) { return text_.Measure(line, pixelSize); }

// An empty text still gives one empty line, and a closing newline adds another, because the loop
// also runs with paragraphStart equal to the size.
void TextLayout::Wrap(std::string_view text, int pixelSize, int boxWidth, Lines& out) {
    out.pixelSize = pixelSize;
    out.lineSkip = text_.LineSkip(pixelSize);
    out.width = 0;
    out.lines.clear();
    std::size_t paragraphStart = 0;
    while (paragraphStart <= text.size()) {
        const std::size_t paragraphEnd = std::min(text.find('\n', paragraphStart), text.size());
        const std::string_view paragraph = text.substr(paragraphStart, paragraphEnd - paragraphStart);
        // Greedy: each line takes as many words as fit; a word wider than the box stands alone.
        std::size_t lineStart = 0;
        while (true) {
            std::size_t lineEnd = paragraph.size();
            int lineWidth = Measure(paragraph.substr(lineStart), pixelSize);
            if (lineWidth > boxWidth) {
                std::size_t fitEnd = std::string_view::npos;
                // Tries each space as the line's end. In a box of 60, with "aaa" 40 wide and "aaa
                // bbb" 90, the second space ends the search and the first stays in fitEnd.
                for (std::size_t space = paragraph.find(' ', lineStart); space != std::string_view::npos;
                     space = paragraph.find(' ', space + 1)) {
                    const int width = Measure(paragraph.substr(lineStart, space - lineStart), pixelSize);
                    if (width > boxWidth && fitEnd != std::string_view::npos) break;
                    fitEnd = space;
                    lineWidth = width;
                    if (width > boxWidth) break;
                }
                if (fitEnd != std::string_view::npos) lineEnd = fitEnd;
            }
            out.lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
            out.width = std::max(out.width, lineWidth);
            if (lineEnd >= paragraph.size()) break;
            // Spaces at a break belong to neither line; if nothing else is left, the paragraph
            // ends without an extra empty line.
            lineStart = paragraph.find_first_not_of(' ', lineEnd);
            if (lineStart == std::string_view::npos) break;
        }
        paragraphStart = paragraphEnd + 1;
    }
}

void TextLayout::Lay(std::string_view text, int pixelSize, bool bestFit, int boxWidth, int boxHeight, Lines& out) {
    pixelSize = std::clamp(pixelSize, TextRasteriser::kSmallestSize, TextRasteriser::kLargestSize);
    Wrap(text, pixelSize, boxWidth, out);
    const auto fits = [&] { return out.width <= boxWidth && out.height() <= boxHeight; };
    if (!bestFit || fits()) return;
    // The largest size that fits, by halving the range between the floor and the label's size.
    int low = std::max(TextRasteriser::kSmallestSize, static_cast<int>(static_cast<float>(pixelSize) * kBestFitFloor));
    int high = pixelSize - 1;
    // This stands when no size tried fits, and the text then overflows its box at the floor size.
    int best = low;
    while (low <= high) {
        // For a label of 40 the range is 10 to 39, so 24 is tried first.
        const int middle = (low + high) / 2;
        Wrap(text, middle, boxWidth, out);
        if (fits()) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // The last size tried need not be the best one, so the lines are made once more.
    Wrap(text, best, boxWidth, out);
}

}  // namespace ashfront
