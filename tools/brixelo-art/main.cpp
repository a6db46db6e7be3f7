// Draws every picture the game ships: the tile-set atlases, the effect frames, the interface pictures
// and the desktop icons, into the given resources folder. The output depends on nothing but this code.
//   brixelo-art <resources folder>
#include "Atlas.h"
#include "EffectArt.h"
#include "InterfaceArt.h"
#include "Themes.h"
#include "flow/ArtLayout.h"
#include "flow/TileAtlas.h"
#include "runtime/StandardOptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace brixelo::art;
namespace artfiles = brixelo::artfiles;

std::string HexText(Rgba c) {
    // Room for the hash sign, six digits and the closing zero; alpha is left out.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

bool Write(const Image& image, const fs::path& path) {
    fs::create_directories(path.parent_path());
    if (image.WritePng(path.string())) return true;
    std::fprintf(stderr, "brixelo-art: cannot write %s\n", path.string().c_str());
    return false;
}

bool WriteText(const std::string& text, const fs::path& path) {
    fs::create_directories(path.parent_path());
    // Binary mode keeps each line feed as one byte, so the file comes out the same on Windows.
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

bool WriteTilesets(const fs::path& root) {
    std::string index = "{\"tileSets\":[";
    bool ok = true;
    for (size_t i = 0; i < Themes().size(); ++i) {
        const Theme& theme = Themes()[i];
        const fs::path folder = root / "Tilesets" / theme.folder;
        // The call stands before `&& ok` on purpose: the other way round, one failure would skip
        // the remaining pictures. An earlier failure still keeps `ok` false.
        ok = Write(BuildAtlas(theme, false), folder / "SD.png") && ok;
        ok = Write(BuildAtlas(theme, true), folder / "HD.png") && ok;
        ok = Write(BuildBoundary(theme, false), folder / "BoundarySD.png") && ok;
        ok = Write(BuildBoundary(theme, true), folder / "BoundaryHD.png") && ok;
        const std::string base = "Tilesets/" + theme.folder + "/";
        // The comma goes in front of each entry but the first, so the list has no trailing comma.
        // Names and folders are copied without escaping and must hold no quotes or backslashes.
        index += std::string(i == 0 ? "" : ",") + "\n{\"name\":\"" + theme.name + "\",\"sd\":\"" + base +
                 "SD.png\",\"hd\":\"" + base + "HD.png\",\"boundarySd\":\"" + base +
                 "BoundarySD.png\",\"boundaryHd\":\"" + base + "BoundaryHD.png\",\"textColor\":\"" +
                 HexText(theme.textColor) + "\"}";
    }
    // The index is written even if a picture failed, and lists the sets in the order of Themes(),
    // whose first entry is the default.
    index += "\n],\"boundarySliceBorder\":" + std::to_string(artfiles::kBoundarySliceBorder) + "}\n";
    return WriteText(index, root / "Tilesets" / "index.json") && ok;
}

bool WriteEffects(const fs::path& root) {
    bool ok = true;
    for (const artfiles::EffectStrip& effect : artfiles::kEffects) {
        for (bool hd : {false, true}) {
            const int n = hd ? brixelo::TileAtlas::kHdArtPixels : brixelo::TileAtlas::kSdArtPixels;
            // Whole-number enlargement keeps the pixels square. The frame size must be a multiple
            // of both art sizes, or the division rounds down and the frames no longer fill their
            // places.
            const int factor = artfiles::kEffectFrameTexels / n;
            // Frames lie side by side from left to right, frame k starting at k times the frame
            // width; SD and HD strips have the same size and differ only in the detail drawn.
            Image strip(artfiles::kEffectFrameTexels * effect.frames, artfiles::kEffectFrameTexels);
            for (int frame = 0; frame < effect.frames; ++frame)
                DrawEffectFrame(effect.name, frame, effect.frames, n)
                    .Scaled(factor)
                    .CopyInto(strip, frame * artfiles::kEffectFrameTexels, 0);
            const fs::path path = root / "Effects" / (hd ? "HD" : "SD") / (std::string(effect.name) + ".png");
            ok = Write(strip, path) && ok;
        }
    }
    return ok;
}

bool WriteInterface(const fs::path& root) {
    bool ok = true;
    std::string index =
        "{\"pixelsPerUnit\":" + std::to_string(artfiles::kUiPixelsPerUnit) + ",\"pictures\":[";
    for (const artfiles::UiPicture& picture : artfiles::kUiPictures) {
        const Image image = DrawUiPicture(picture.name, picture.width, picture.height);
        // A wrong size is reported and fails the run, but the picture is still written and listed,
        // and the loop goes on.
        if (image.Width() != picture.width || image.Height() != picture.height) {
            std::fprintf(stderr, "brixelo-art: %s is drawn %d x %d\n", std::string(picture.name).c_str(),
                         image.Width(), image.Height());
            ok = false;
        }
        const std::string file = "UI/" + std::string(picture.name) + ".png";
        ok = Write(image, root / file) && ok;
        // Comparing addresses finds the first entry, which works because `picture` is a reference
        // into the array; a copy would put a comma before the first entry too.
        index += std::string(&picture == &artfiles::kUiPictures.front() ? "" : ",") + "\n{\"name\":\"" +
                 std::string(picture.name) + "\",\"file\":\"" + file +
                 "\",\"border\":" + std::to_string(picture.border) + "}";
    }
    index += "\n]}\n";
    return WriteText(index, root / "UI" / "index.json") && ok;
}

bool WriteDesktopIcons(const fs::path& root) {
    bool ok = true;
    for (const int size : artfiles::kAppIconSizes)
        ok = Write(DrawAppIcon(size), root / "Desktop" / "Icons" / (std::to_string(size) + ".png")) && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage =
        "usage: brixelo-art <resources folder>\n       brixelo-art --version | --help\n";
    // Must come before the count check: `--version` also makes argc 2 and would otherwise be taken
    // for the resources folder.
    if (const auto answered = brixelo::rt::AnswerStandardOptions("brixelo-art", kUsage, argc, argv))
        return *answered;
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path root = argv[1];
    // Each result is stored before they are combined, so a failure in one group does not keep the
    // later groups from being written. The exit code is 0 when all succeed, 1 when something could
    // not be written or had the wrong size, and 2 for wrong usage.
    const bool tilesets = WriteTilesets(root);
    const bool effects = WriteEffects(root);
    const bool interface = WriteInterface(root);
    const bool icons = WriteDesktopIcons(root);
    return tilesets && effects && interface && icons ? 0 : 1;
}
