// Fails unless a PNG shows something: enough distinct colours and enough pixels unlike its corner.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <memory>
#include <set>

namespace {

constexpr size_t kMinColours = 3;
// Share of the pixels: a picture of 1280 x 720 needs 18432 that differ from the corner.
constexpr double kMinCoveredShare = 0.02;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

// Returns 0 for a picture that passes, 1 for one that cannot be read or is too plain, and 2 for
// wrong arguments.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE.png\n");
        return 2;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load(argv[1]));
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // A fixed format of four bytes per pixel lets the pixels be read and compared as whole Uint32
    // values, whatever the file's own layout.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!picture) return 1;
    std::set<Uint32> colours;
    // The pitch is in bytes and may exceed the width times four, so the row is found in bytes
    // before the pointer is read as pixels.
    const auto pixel = [&](int x, int y) {
        const auto* row =
            static_cast<const Uint8*>(picture->pixels) + static_cast<ptrdiff_t>(y) * picture->pitch;
        return reinterpret_cast<const Uint32*>(row)[x];
    };
    const Uint32 background = pixel(0, 0);
    long covered = 0;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            colours.insert(pixel(x, y));
            covered += pixel(x, y) != background ? 1 : 0;
        }
    }
    const double share = static_cast<double>(covered) / (static_cast<double>(picture->w) * picture->h);
    std::printf("%s: %dx%d, %zu colours, %.1f%% unlike the corner\n", argv[1], picture->w, picture->h,
                colours.size(), share * 100);
    return colours.size() >= kMinColours && share >= kMinCoveredShare ? 0 : 1;
}
