/*
 * Keeps the player's settings in one JSON file and in the data of a single live Config, which the
 * static getters and setters reach through instance. OnCreate loads the file over the defaults and
 * then applies the screen sleep, frame rate and tile set. Setters change data and write the whole
 * file at once; focus, pause and quit events write it again. Without an instance the getters
 * answer with the defaults and the setters do nothing.
 */
#include "storage/Config.h"

#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"
#include "storage/JsonFields.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>

namespace brixelo {

// The keys must stay the same as those FromJson reads, or a saved setting falls back to its
// default at the next start. ordered_json writes them in the order they are added.
std::string Config::Data::ToJson() const {
    nlohmann::ordered_json record;
    record["tilesetIndex"] = tilesetIndex;
    record["lastUnlockedLevel"] = lastUnlockedLevel;
    record["musicVolume"] = json::ShortestFloat(musicVolume);
    record["sfxVolume"] = json::ShortestFloat(sfxVolume);
    record["screenShakeEnabled"] = screenShakeEnabled;
    record["autoSleep"] = autoSleep;
    record["framerate"] = framerate;
    record["activeCollection"] = activeCollection.ToJson();
    record["usevignette"] = usevignette;
    record["lastVersion"] = lastVersion;
    record["tilesetHD"] = tilesetHD;
    record["renderer"] = renderer;
    record["keepLevelInView"] = keepLevelInView;
    return json::Dump(record);
}

namespace {
// The path comes out of a file and may hold a value outside the enum's names, so FromJson accepts
// a collection reference only with one of these three.
bool IsKnown(EDataPath path) {
    return path == EDataPath::Resources || path == EDataPath::PersistentData || path == EDataPath::Online;
}

// The rate of the cycle nearest to `fps`, the lower one on a tie.
int32_t NearestFrameRate(int32_t fps) {
    int32_t nearest = Config::kFrameRates.front();
    // The strict comparison keeps the earlier rate on a tie, so kFrameRates has to be in ascending
    // order: with 30 and 60 in it, 45 gives 30. The 64-bit difference keeps an extreme fps from
    // the file from overflowing.
    for (const int32_t rate : Config::kFrameRates)
        if (std::abs(int64_t{fps} - rate) < std::abs(int64_t{fps} - nearest)) nearest = rate;
    return nearest;
}

// Corrects values that read well but lie outside their range, such as a volume of 1.5, which
// becomes 1.0. The upper end of tilesetIndex depends on a hook and is checked in Load.
void BringIntoRange(Config::Data& data) {
    data.tilesetIndex = std::max(data.tilesetIndex, 0);
    data.musicVolume = std::clamp(data.musicVolume, Config::kMinVolume, 1.0F);
    data.sfxVolume = std::clamp(data.sfxVolume, Config::kMinVolume, 1.0F);
    data.framerate = NearestFrameRate(data.framerate);
}
} // namespace

std::optional<Config::Data> Config::Data::FromJson(std::string_view text,
                                                   std::vector<std::string>* defaulted) {
    const auto object = json::ParseObject(text);
    if (!object) return std::nullopt;
    // Starting from the defaults means that a key the reader does not fill keeps its default, so
    // one bad setting does not cost the others.
    Data data;
    json::FieldReader reader(*object);
    reader.Read("tilesetIndex", data.tilesetIndex);
    reader.Read("lastUnlockedLevel", data.lastUnlockedLevel);
    reader.Read("musicVolume", data.musicVolume);
    reader.Read("sfxVolume", data.sfxVolume);
    reader.Read("screenShakeEnabled", data.screenShakeEnabled);
    reader.Read("autoSleep", data.autoSleep);
    reader.Read("framerate", data.framerate);
    if (const nlohmann::json* active = reader.Object("activeCollection")) {
        // One value: a reference that reads only in part would name some other collection.
        LevelCollectionReference reference;
        if (reference.ReadJson(*active) && IsKnown(reference.path))
            data.activeCollection = std::move(reference);
        else
            reader.Fail("activeCollection");
    }
    reader.Read("usevignette", data.usevignette);
    reader.Read("lastVersion", data.lastVersion);
    reader.Read("tilesetHD", data.tilesetHD);
    reader.Read("renderer", data.renderer);
    reader.Read("keepLevelInView", data.keepLevelInView);
    // Comes after all the reads, and the reader does not see it: a value corrected here is not
    // among the keys reported in defaulted.
    BringIntoRange(data);
    if (defaulted != nullptr) *defaulted = reader.FailedKeys();
    return data;
}

// Built anew on each call because the persistent root can change while the game starts.
std::string Config::FilePath() {
    return FileHelper::GetPersistentDataPath() + "/config.bytes";
}

void Config::OnCreate() {
    // The root may switch to shared storage here, so the move comes before the file is read.
    if (hooks_.moveToExternalStorage) hooks_.moveToExternalStorage();
    // From here the static accessors reach this object. Load has to precede Apply, which passes on
    // whatever data holds.
    instance.Claim(*this);
    Load();
    Apply();
}

void Config::OnDestroy() {
    instance.Release(*this);
}

void Config::Load() {
    // Clears earlier values first, so a missing file gives plain defaults, and does so without a
    // warning.
    data = Data{};
    const std::string path = FilePath();
    if (const auto text = rt::fs::ReadText(path)) {
        // An unreadable file keeps the defaults and stays as it is until the next save replaces it.
        std::vector<std::string> defaulted;
        if (auto read = Data::FromJson(*text, &defaulted))
            data = std::move(*read);
        else
            rt::Log::Warning("File could not be read, using none: " + path);
        if (!defaulted.empty())
            rt::Log::Warning(
                fmt::format("Settings kept at their defaults: {} ({})", fmt::join(defaulted, ", "), path));
    }
    // A file from a game with more tile sets, or a hand-edited one: the first set is always unlocked.
    if (hooks_.tilesetCount && data.tilesetIndex >= hooks_.tilesetCount()) data.tilesetIndex = 0;
    // Filled in only when the file named no version, so the version stored by an earlier run
    // survives the load. The new text reaches the file with the next save.
    if (data.lastVersion.empty()) data.lastVersion = GetRuntime().Services().VersionText();
}

void Config::Apply() {
    ApplyScreenSleep();
    GetRuntime().Services().SetTargetFrameRate(data.framerate);
    if (hooks_.setTileset) hooks_.setTileset(data.tilesetIndex, data.tilesetHD, false);
}

void Config::ApplyScreenSleep() {
    // Allowed sleep leaves the device's own setting in charge; otherwise the screen stays on.
    GetRuntime().Services().SetScreenSleep(data.autoSleep);
}

bool Config::Save() {
    // Tested first because data is read through the pointer below; with no instance there is
    // nothing to write.
    if (instance == nullptr) return false;
    if (rt::fs::WriteAtomic(FilePath(), instance->data.ToJson())) return true;
    rt::Log::Error("File could not be written: " + FilePath());
    return false;
}

// The flag is ignored, so gaining focus saves as well as losing it; OnApplicationPause does the
// same for pausing and resuming.
void Config::OnApplicationFocus(bool /*focused*/) {
    Save();
}

void Config::OnApplicationPause(bool /*paused*/) {
    Save();
}

void Config::OnApplicationQuit() {
    Save();
}

namespace {
// The field is named by a member pointer, so one function serves every getter. It returns a copy,
// which later changes to the settings do not reach.
template <class Value>
Value Read(Value Config::Data::*field) {
    return Config::instance != nullptr ? Config::instance->data.*field : Config::Data{}.*field;
}

// Value is deduced from both arguments, so a setter's parameter must have exactly the field's
// type: an int for a float volume would not compile.
template <class Value>
void Store(Value Config::Data::*field, Value value) {
    if (Config::instance == nullptr) return;
    Config::instance->data.*field = std::move(value);
    Config::Save();
}
} // namespace

int Config::GetTileMapIndex() {
    return Read(&Data::tilesetIndex);
}

bool Config::GetTileMapHD() {
    return Read(&Data::tilesetHD);
}

// Both fields change before the one Save, so the file never pairs a new index with the old
// tilesetHD. The setTileset hook is not called here.
void Config::SetTileMapIndex(int index, bool hd) {
    if (instance == nullptr) return;
    instance->data.tilesetIndex = index;
    instance->data.tilesetHD = hd;
    Save();
}

bool Config::GetScreenShake() {
    return Read(&Data::screenShakeEnabled);
}

void Config::SetScreenShake(bool state) {
    Store(&Data::screenShakeEnabled, state);
}

LevelCollectionReference Config::GetActiveCollection() {
    return Read(&Data::activeCollection);
}

void Config::SetActiveCollection(const LevelCollectionReference& reference) {
    Store(&Data::activeCollection, reference);
}

int Config::GetLastUnlockedLevel() {
    return Read(&Data::lastUnlockedLevel);
}

void Config::SetLastUnlockedLevel(int index) {
    // The level only rises: with 7 stored, 5 and 7 return without writing the file, and 8 is
    // stored.
    if (instance == nullptr || index <= instance->data.lastUnlockedLevel) return;
    Store(&Data::lastUnlockedLevel, index);
}

bool Config::GetVignette() {
    return Read(&Data::usevignette);
}

void Config::SetVignette(bool newState) {
    Store(&Data::usevignette, newState);
}

bool Config::GetKeepLevelInView() {
    return Read(&Data::keepLevelInView);
}

void Config::SetKeepLevelInView(bool state) {
    Store(&Data::keepLevelInView, state);
}

bool Config::GetAutoSleep() {
    return Read(&Data::autoSleep);
}

void Config::SetAutoSleep(bool state) {
    if (instance == nullptr) return;
    instance->data.autoSleep = state;
    // Reads autoSleep from data, so it has to follow the assignment.
    instance->ApplyScreenSleep();
    Save();
}

int Config::GetFrameRate() {
    return Read(&Data::framerate);
}

// Expects a rate from kFrameRates. Another value is used and saved as given, but the next load
// replaces it with the nearest listed rate.
void Config::SetFrameRate(int fps) {
    if (instance == nullptr) return;
    instance->data.framerate = fps;
    instance->GetRuntime().Services().SetTargetFrameRate(fps);
    Save();
}

float Config::GetSFXVolume() {
    return Read(&Data::sfxVolume);
}

// The amount is stored as given; the volume range is applied when the file is next read, and the
// same holds for SetMusicVolume.
void Config::SetSFXVolume(float amount) {
    Store(&Data::sfxVolume, amount);
}

float Config::GetMusicVolume() {
    return Read(&Data::musicVolume);
}

void Config::SetMusicVolume(float amount) {
    Store(&Data::musicVolume, amount);
}

} // namespace brixelo
