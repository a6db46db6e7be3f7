// Draws every picture the game ships: the tile-set atlases, the effect frames and the interface
// pictures, into the given resources folder. The output depends on nothing but this code.
//   brixelo-art <resources folder>
#include "Atlas.h"
#include "Themes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace brixelo::art;

std::string HexText(Rgba c) {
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
        ok = Write(BuildAtlas(theme, false), folder / "SD.png") && ok;
        ok = Write(BuildAtlas(theme, true), folder / "HD.png") && ok;
        ok = Write(BuildBoundary(theme, false), folder / "BoundarySD.png") && ok;
        ok = Write(BuildBoundary(theme, true), folder / "BoundaryHD.png") && ok;
        const std::string base = "Tilesets/" + theme.folder + "/";
        index += std::string(i == 0 ? "" : ",") + "\n{\"name\":\"" + theme.name + "\",\"sd\":\"" + base +
                 "SD.png\",\"hd\":\"" + base + "HD.png\",\"boundarySd\":\"" + base +
                 "BoundarySD.png\",\"boundaryHd\":\"" + base + "BoundaryHD.png\",\"textColor\":\"" +
                 HexText(theme.textColor) + "\"}";
    }
    index += "\n],\"boundarySliceBorder\":8}\n";
    return WriteText(index, root / "Tilesets" / "index.json") && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brixelo-art <resources folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    return WriteTilesets(root) ? 0 : 1;
}
