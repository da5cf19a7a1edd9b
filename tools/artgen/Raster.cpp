/*
 * Draws soft-edged shapes into an array of float pixels and writes the result as a PNG. The shape
 * methods describe themselves to Paint as a bounding box, a coverage function and a colour
 * function; Paint evaluates these at pixel centres and hands each covered pixel to Blend. Most
 * coverages come from a signed distance to the shape's edge, while polygons count sample points
 * instead. Shapes blend in the order they are called, so later ones lie on top.
 */
#include "Raster.h"

#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace ashfront::artgen {

namespace {

// Coverage of a pixel whose centre lies `distance` outside a shape's edge (negative inside).
float EdgeCoverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance to the edge, negative inside. The box is shrunk by the radius, measured against,
// and grown back by it. For a 10 x 10 box at the origin with radius 2, the point (12, 5) gives dx
// = 4 and dy = -3, so 4 - 2 = 2; the centre gives -3 - 2 = -5. The radius should not exceed half
// the shorter side.
float RoundedRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    const float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside, so the
// winding direction does not matter. An empty list gives false, as the loop never runs.
bool InsidePolygon(const std::vector<Point>& corners, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // Treating the two ends with the same strict comparison counts a corner shared by two
        // edges once when the outline passes through it. It also rejects level edges before the
        // division by b.y - a.y.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

// Both sides are widened before multiplying, so the product is not limited to the range of int.
Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

// Source-over blending with colours not premultiplied by alpha. Red 1 at alpha 0.5 over red 0 at
// alpha 0.5 gives kept = 0.25, total = 0.75 and a red of about 0.67. Returning early on zero alpha
// keeps total above zero for the division.
void Raster::Blend(int x, int y, const Rgba& colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float alpha = colour.a * coverage;
    if (alpha <= 0.0f) return;
    Rgba& under = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    const float kept = under.a * (1.0f - alpha);
    const float total = alpha + kept;
    under = {(colour.r * alpha + under.r * kept) / total, (colour.g * alpha + under.g * kept) / total,
             (colour.b * alpha + under.b * kept) / total, total};
}

void Raster::Paint(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& coverageAt,
                   const std::function<Rgba(float, float)>& colourAt) {
    // One pixel is added on each side for the soft edge, then the box is cut to the raster. A
    // shape wholly outside leaves an empty range and paints nothing.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float coverage = coverageAt(px, py);
            if (coverage > 0.0f) Blend(x, y, colourAt(px, py), coverage);
        }
    }
}

// The half-pixel bias gives a row full coverage when its centre is half a pixel or more inside the
// band, so a band starting at 0 covers row 0 completely.
void Raster::FillVerticalGradient(float y0, float y1, const Rgba& top, const Rgba& bottom) {
    Paint(0, y0, static_cast<float>(width_), y1,
          [y0, y1](float, float y) { return std::clamp(std::min(y - y0, y1 - y) + 0.5f, 0.0f, 1.0f); },
          [&](float, float y) { return top.Mix(bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); });
}

void Raster::FillRect(float x0, float y0, float x1, float y1, const Rgba& colour) {
    FillRoundedRect(x0, y0, x1, y1, 0.0f, colour);
}

void Raster::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, const Rgba& top, const Rgba& bottom) {
    Paint(x0, y0, x1, y1,
          [=](float x, float y) { return EdgeCoverage(RoundedRectDistance(x, y, x0, y0, x1, y1, radius)); },
          [&](float, float y) { return top.Mix(bottom, std::clamp((y - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f)); });
}

// The stroke lies wholly inside the outline, from distance -width to 0, so the box needs no
// widening. With a width of 4, distance -2 is the middle of the band and 0 its half-covered edge.
void Raster::StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float width, const Rgba& colour) {
    Paint(x0, y0, x1, y1,
          [=](float x, float y) {
              const float distance = RoundedRectDistance(x, y, x0, y0, x1, y1, radius);
              return EdgeCoverage(std::fabs(distance + width * 0.5f) - width * 0.5f);
          },
          [&](float, float) { return colour; });
}

void Raster::FillCircle(float cx, float cy, float radius, const Rgba& colour) {
    Paint(cx - radius, cy - radius, cx + radius, cy + radius,
          [=](float x, float y) { return EdgeCoverage(std::hypot(x - cx, y - cy) - radius); },
          [&](float, float) { return colour; });
}

// Measures how far a point is from the ring's middle line: with radii 6 and 10, a point 9 from the
// centre gives 1 - 2 = -1 and is fully covered.
void Raster::FillRing(float cx, float cy, float inner, float outer, const Rgba& colour) {
    const float middle = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
    Paint(cx - outer, cy - outer, cx + outer, cy + outer,
          [=](float x, float y) { return EdgeCoverage(std::fabs(std::hypot(x - cx, y - cy) - middle) - half); },
          [&](float, float) { return colour; });
}

void Raster::FillGlow(float cx, float cy, float radius, const Rgba& colour) {
    Paint(cx - radius, cy - radius, cx + radius, cy + radius,
          [=](float x, float y) {
              // Squaring makes the glow fade out gently at its rim: halfway out the coverage is
              // 0.25, not 0.5.
              const float falloff = std::clamp(1.0f - std::hypot(x - cx, y - cy) / radius, 0.0f, 1.0f);
              return falloff * falloff;
          },
          [&](float, float) { return colour; });
}

void Raster::FillPolygon(const std::vector<Point>& corners, const Rgba& colour) {
    if (corners.size() < 3) return;
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& corner : corners) {
        x0 = std::min(x0, corner.x), x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y), y1 = std::max(y1, corner.y);
    }
    // Four by four samples per pixel: polygons have no cheap distance, and this is a tool.
    Paint(x0, y0, x1, y1,
          [&](float x, float y) {
              // The samples sit at -0.375, -0.125, 0.125 and 0.375 from the pixel's centre on both
              // axes; 8 hits out of 16 give a coverage of 0.5.
              int inside = 0;
              for (int sy = 0; sy < 4; ++sy)
                  for (int sx = 0; sx < 4; ++sx)
                      inside += InsidePolygon(corners, x - 0.375f + 0.25f * static_cast<float>(sx),
                                              y - 0.375f + 0.25f * static_cast<float>(sy));
              return static_cast<float>(inside) / 16.0f;
          },
          [&](float, float) { return colour; });
}

void Raster::StrokeLine(Point from, Point to, float width, const Rgba& colour) {
    const float half = width * 0.5f;
    const float dx = to.x - from.x, dy = to.y - from.y;
    // The lower bound avoids dividing by zero when both ends coincide; the line then becomes a dot
    // as wide as the stroke.
    const float lengthSquared = std::max(dx * dx + dy * dy, 1e-6f);
    Paint(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
          std::max(from.y, to.y) + half,
          [=](float x, float y) {
              // Clamping t to the segment makes the distance beyond an end count from that end,
              // which rounds the caps.
              const float t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / lengthSquared, 0.0f, 1.0f);
              return EdgeCoverage(std::hypot(x - (from.x + t * dx), y - (from.y + t * dy)) - half);
          },
          [&](float, float) { return colour; });
}

void Raster::Vignette(float strength) {
    const float cx = static_cast<float>(width_) * 0.5f, cy = static_cast<float>(height_) * 0.5f;
    const float reach = std::hypot(cx, cy);
    Paint(0, 0, static_cast<float>(width_), static_cast<float>(height_),
          [=](float x, float y) {
              // The distance is scaled to reach 1 in the corners. With strength 0.45 at 640 x 360,
              // black covers nothing at the centre, about 34% at the middle of the left edge and
              // 45% in the corners.
              const float d = std::hypot(x - cx, y - cy) / reach;
              return strength * d * d;
          },
          [](float, float) { return Rgba{0, 0, 0, 1}; });
}

void Raster::SavePng(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    // Clamping first keeps the rounded value within a byte; 0.5 becomes 128.
    auto toByte = [](float channel) { return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    for (const Rgba& pixel : pixels_) {
        bytes.push_back(toByte(pixel.r));
        bytes.push_back(toByte(pixel.g));
        bytes.push_back(toByte(pixel.b));
        bytes.push_back(toByte(pixel.a));
    }
    std::filesystem::create_directories(file.parent_path());
    // The last argument is the length of a row in bytes, four per pixel with no padding. The
    // writer returns zero on failure, which becomes an exception here.
    if (!stbi_write_png(file.c_str(), width_, height_, 4, bytes.data(), width_ * 4))
        throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace ashfront::artgen
