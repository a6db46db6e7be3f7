// The game's two fonts, one per picture quality, read from where Debian installs them: a chunky one
// for the standard tile sets (Unifont, package fonts-unifont) and a smooth one for the high-definition
// ones (DejaVu Sans Bold, package fonts-dejavu-core). Opened once per line height in use.
#pragma once

#include "platform/sdl/Result.h"
#include "platform/sdl/SdlHandles.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace brixelo::platform {

enum class FontQuality { Chunky, Smooth };

class FontLibrary {
public:
    // A label names the smooth font by this name or one given to NameFont; any other name gets the
    // chunky one.
    static constexpr std::string_view kSmoothName = "DejaVu Sans Bold";
    static constexpr const char* kChunkyPath = "/usr/share/fonts/opentype/unifont/unifont.otf";
    static constexpr const char* kSmoothPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kMaxLinePixels = 512;

    // Fails, naming the missing file and its package, when a font cannot be opened. Needs TTF_Init.
    static Result<std::unique_ptr<FontLibrary>> Open();
    // Lets labels pick a font by the game's own name for it.
    void NameFont(std::string name, FontQuality quality) { names_[std::move(name)] = quality; }
    FontQuality QualityOf(std::string_view fontName) const;

    // The font whose lines are about `linePixels` tall (clamped to [1, kMaxLinePixels]); null when it
    // cannot be opened.
    TTF_Font* Font(FontQuality quality, int linePixels);

private:
    struct Face {
        std::string path;
        float pointsPerLinePixel = 1;
    };
    FontLibrary(Face chunky, Face smooth) : chunky_(std::move(chunky)), smooth_(std::move(smooth)) {}
    static Result<Face> Measure(const char* path, const char* package);
    const Face& FaceOf(FontQuality quality) const {
        return quality == FontQuality::Smooth ? smooth_ : chunky_;
    }

    Face chunky_;
    Face smooth_;
    std::map<std::string, FontQuality, std::less<>> names_;
    std::map<std::pair<FontQuality, int>, FontPtr> open_;
};

} // namespace brixelo::platform
