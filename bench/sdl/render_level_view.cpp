// One drawn frame of a whole 83 x 83 level at 1920 x 1080 with the software renderer, offscreen: every
// cell a tile cut from one atlas (the standard Classic art when present), the camera showing it all.
#include "flow/TileAtlas.h"
#include "platform/headless/DirectoryResources.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/VideoOutput.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace brixelo {
namespace {

// Builds a runtime scene of 83 x 83 sprite objects under one camera, then times drawing and
// presenting it. The atlas is loaded first, as every sprite is cut from that one texture. The view
// owns both the runtime and the offscreen output, so it must outlive the drawer that works on
// them.
constexpr int kEdge = 83;

// The atlas picture as a model texture, or a generated one of the same layout.
std::shared_ptr<rt::Texture> LoadAtlas() {
    auto atlas = std::make_shared<rt::Texture>("Tileset", TileAtlas::kWidth, TileAtlas::kHeight);
    const std::string path = platform::DirectoryResources::DefaultRoot() + "/Tilesets/Classic/SD.png";
    platform::SurfacePtr loaded(IMG_Load(path.c_str()));
    platform::SurfacePtr picture(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                                        : nullptr);
    // A missing file, a failed conversion and a picture of another size all end here, so the cuts
    // below can rely on the atlas layout. The generated colours wrap at 256: x = 300 gives red 44.
    if (!picture || picture->w != atlas->Width() || picture->h != atlas->Height()) {
        for (int y = 0; y < atlas->Height(); ++y)
            for (int x = 0; x < atlas->Width(); ++x)
                atlas->SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 128, 255});
        return atlas;
    }
    std::vector<rt::Color32> pixels(static_cast<size_t>(picture->w) * picture->h);
    for (int row = 0; row < picture->h; ++row) {
        // The pitch is in bytes and may include padding, so the step between rows is pitch / 4
        // pixels, not the width.
        const auto* source = static_cast<const rt::Color32*>(picture->pixels) + row * (picture->pitch / 4);
        // Rows are stored in reverse order: in a picture 4 rows high, row 0 lands in row 3.
        std::copy_n(source, picture->w,
                    pixels.begin() + static_cast<ptrdiff_t>(picture->h - 1 - row) * picture->w);
    }
    atlas->SetPixels(pixels);
    return atlas;
}

class LevelView {
public:
    LevelView() {
        const std::string root = (std::filesystem::temp_directory_path() / "brixelo-render-bench").string();
        std::filesystem::create_directories(root);
        runtime = std::make_unique<rt::Runtime>(
            std::make_unique<platform::HeadlessServices>(platform::HeadlessServices::Options{root, ""}));
        auto opened = platform::VideoOutput::OpenOffscreen(1920, 1080);
        // On failure the pointer stays null while the scene is still built; the benchmark has to
        // check it before drawing.
        if (opened) video = std::move(opened.Value());
        runtime->GetGraphics().SetScreenSize({1920, 1080});
        auto& camera = runtime->CreateObject("Camera").AddComponent<rt::Camera>();
        camera.SetOrthographicSize(kEdge / 2.0F);
        const auto atlas = LoadAtlas();
        std::vector<std::shared_ptr<const rt::Sprite>> cells;
        // Takes the cells numbered from 0 up to, but not including, TextColor.
        for (int cell = 0; cell < static_cast<int>(TileAtlas::Cell::TextColor); ++cell)
            cells.push_back(TileAtlas::CutSprite(atlas, static_cast<TileAtlas::Cell>(cell)));
        // Integer division gives 41, so positions run from -41 to 41, centred on the origin.
        const int half = kEdge / 2;
        for (int y = 0; y < kEdge; ++y) {
            for (int x = 0; x < kEdge; ++x) {
                rt::GameObject& block = runtime->CreateObject("Block");
                block.SetPosition({static_cast<float>(x - half), static_cast<float>(y - half), 0});
                // A fixed spread of tiles, the same on every run: one step in x moves 7 cells on,
                // one step in y moves 3, wrapping at the end of the list.
                block.AddComponent<rt::SpriteRenderer>(
                    cells[static_cast<size_t>(x * 7 + y * 3) % cells.size()]);
            }
        }
    }

    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<platform::VideoOutput> video;
};

void BM_RenderLevelView(benchmark::State& state) {
    LevelView view;
    if (!view.video) {
        state.SkipWithError("no software renderer");
        return;
    }
    platform::SceneDrawer drawer(view.video->Renderer(), nullptr, true);
    drawer.Draw(*view.runtime); // uploads the atlas once
    for (auto _ : state) {
        drawer.Draw(*view.runtime);
        // Presenting is part of the measured time.
        view.video->Present();
    }
    state.counters["pieces"] = drawer.DrawnPieces();
}
BENCHMARK(BM_RenderLevelView)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
