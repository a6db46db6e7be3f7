/*
 * Hands out fonts by line height in pixels, although SDL_ttf opens them by point size. Open
 * measures each face once to learn its points per line pixel, and fails unless both faces can be
 * read. Font then turns a wanted height into points and keeps the opened font under its quality
 * and height.
 */
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace brixelo::platform {

namespace {
constexpr int kMeasurePoints = 100;
// Sizes in use rarely exceed a handful; a runaway tween of font sizes must not open fonts without end.
constexpr size_t kMaxOpenFonts = 48;
} // namespace

Result<FontLibrary::Face> FontLibrary::Measure(const char* path, const char* package) {
    // Opened just to be measured, at a large size so that rounding the line skip to whole pixels
    // matters little. A skip of 125 gives 100 / 125 = 0.8 points per pixel, so a 20 pixel line
    // later opens at 16 points.
    FontPtr font(TTF_OpenFont(path, kMeasurePoints));
    if (!font)
        return Result<Face>::Fail(
            fmt::format("Font {} is missing or unreadable (install the Debian package {}): {}", path, package,
                        TTF_GetError()));
    const int skip = std::max(1, TTF_FontLineSkip(font.get()));
    return Result<Face>::Ok({path, static_cast<float>(kMeasurePoints) / static_cast<float>(skip)});
}

Result<std::unique_ptr<FontLibrary>> FontLibrary::Open() {
    using Opened = Result<std::unique_ptr<FontLibrary>>;
    auto chunky = Measure(kChunkyPath, "fonts-unifont");
    if (!chunky) return Opened::Fail(chunky.Error());
    auto smooth = Measure(kSmoothPath, "fonts-dejavu-core");
    if (!smooth) return Opened::Fail(smooth.Error());
    return Opened::Ok(std::unique_ptr<FontLibrary>(new FontLibrary(chunky.Value(), smooth.Value())));
}

FontQuality FontLibrary::QualityOf(std::string_view fontName) const {
    // Names given to NameFont win, even over kSmoothName.
    if (const auto named = names_.find(fontName); named != names_.end()) return named->second;
    return fontName == kSmoothName ? FontQuality::Smooth : FontQuality::Chunky;
}

TTF_Font* FontLibrary::Font(FontQuality quality, int linePixels) {
    linePixels = std::clamp(linePixels, 1, kMaxLinePixels);
    const auto key = std::make_pair(quality, linePixels);
    if (auto found = open_.find(key); found != open_.end()) return found->second.get();
    // Drops every open font at once, so a pointer from an earlier call must not be kept across
    // calls to Font.
    if (open_.size() >= kMaxOpenFonts) open_.clear();
    const Face& face = FaceOf(quality);
    const int points = std::max(1, static_cast<int>(std::lround(linePixels * face.pointsPerLinePixel)));
    FontPtr font(TTF_OpenFont(face.path.c_str(), points));
    TTF_Font* raw = font.get();
    // A failure is not stored: the next call for this height tries the file again.
    if (font) open_.emplace(key, std::move(font));
    return raw;
}

} // namespace brixelo::platform
