// Synthesizes every sound clip and music track the game names into the given resources folder:
// Sounds/<clip>.wav and Music/<track>.wav, 22050 Hz mono 16-bit. Same bytes on every run.
//   brixelo-sound <resources folder>
#include "ClipNames.h"
#include "Music.h"
#include "SoundEffects.h"
#include "Wav.h"
#include "runtime/StandardOptions.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace brixelo;

bool Write(const fs::path& root, std::string_view folder, std::string_view name,
           const std::optional<sound::Buffer>& samples) {
    // Folder and name are joined without a separator, so the folder constant must end in one to
    // give Sounds/<clip>.wav.
    const fs::path path = root / (std::string(folder) + std::string(name) + std::string(clips::kExtension));
    if (!samples) {
        std::fprintf(stderr, "brixelo-sound: no recipe for \"%s\"\n", std::string(name).c_str());
        return false;
    }
    // An output stream creates no directories, so the folder has to exist before WriteWav opens
    // the file.
    fs::create_directories(path.parent_path());
    if (sound::WriteWav(path.string(), *samples)) return true;
    std::fprintf(stderr, "brixelo-sound: cannot write %s\n", path.string().c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage =
        "usage: brixelo-sound <resources folder>\n       brixelo-sound --version | --help\n";
    // A value here is the exit code and ends the run before the argument count is checked.
    if (const auto answered = brixelo::rt::AnswerStandardOptions("brixelo-sound", kUsage, argc, argv))
        return *answered;
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const fs::path root = argv[1];
    bool ok = true;
    // Write stands left of && so that it runs even after an earlier failure; with ok first, one
    // bad clip would skip all the later ones.
    for (std::string_view name : clips::kSoundClips)
        ok = Write(root, clips::kSoundFolder, name, sound::SynthesizeClip(name)) && ok;
    for (std::string_view name : clips::kMusicTracks)
        ok = Write(root, clips::kMusicFolder, name, sound::ComposeTrack(name)) && ok;
    // 1 means at least one clip or track failed, while 2 above is kept for wrong arguments.
    return ok ? 0 : 1;
}
