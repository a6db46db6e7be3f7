// The tile-set and active-collection service: one shared texture from which every block picture is cut,
// the tile sets that can be copied into it, the text colour and font that go with the current one, and
// the collection the level list shows. One instance lives for the whole run.
#pragma once

#include "flow/FlowPorts.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"
#include "runtime/Sprite.h"
#include "runtime/Subscription.h"
#include "runtime/Texture.h"
#include "storage/LevelCollectionReference.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

class Main : public rt::Component {
public:
    // One tile set: its standard texture, its high-definition one (may be absent), the name the skin
    // list shows and the name of the achievement that unlocks it (absent: always available).
    struct TileSetTextures {
        std::shared_ptr<rt::Texture> tex;
        std::shared_ptr<rt::Texture> texHD;
        std::string name;
        std::optional<std::string> needAchievement;
    };

    // What the start-up scene gives the service.
    struct SceneData {
        std::shared_ptr<rt::Texture> baseTileset;
        std::shared_ptr<const rt::Sprite> spriteTextColor;
        std::vector<TileSetTextures> tileSets;
        std::string sdText;
        std::string hdText;
        // Where the player is told that the saved active collection could not be opened; may be null.
        IConfirmationWindow* confirmationWindow = nullptr;
    };

    static constexpr const char* kPixelSizeMismatch = "Pixel size did not match target texture.";
    // The message when the saved active collection cannot be opened at start-up ({} is its name).
    static constexpr const char* kUnopenedCollection =
        "The collection \"{}\" could not be opened, so the built-in levels are shown instead.";

    explicit Main(SceneData data);

    static inline rt::SingleInstance<Main> instance{rt::InstanceRule::WholeRun};
    // Raised after every tile-set change, once the new index and quality are recorded.
    static inline rt::CallbackList<> OnUpdateTileset;

    rt::Color textColor = rt::Color::White();
    std::shared_ptr<rt::Texture> baseTileset;
    std::shared_ptr<const rt::Sprite> spriteTextColor;
    std::vector<TileSetTextures> tileSets;
    std::string sdText;
    std::string hdText;
    IConfirmationWindow* confirmationWindow = nullptr;
    bool currentTilesetHD = false;
    int32_t currentTileset = 0;
    LevelCollectionReference levelCollectionReference;

    static void SetTileset(int index, bool hd, bool save);
    static rt::Color GetTextColor();
    // The font of the current quality; "" without an instance.
    static std::string GetTextAsset();
    static int GetTilesetCount();
    static std::vector<std::string> GetTilesetNames();
    static std::vector<std::optional<std::string>> GetTilesetAchievements();

    static void SetActiveCollection(const LevelCollectionReference& reference);
    static LevelCollectionReference GetActiveCollection();
    // Makes the first built-in collection of "Main" active.
    static void SetToDefaultCollection();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetTiles(int index, bool hd);
    void FallBackFrom(const LevelCollectionReference& unopened);
};

} // namespace brixelo
