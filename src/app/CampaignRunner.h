// Plays a collection from the start until the menus take over this job: loads the chosen level (or
// the first level of the chosen collection, or of the active one), moves on to the next level after a
// win, starts the level again after a loss, and after the last level goes back to the level it began
// with. Lives on an object kept across scene loads.
#pragma once

#include "flow/LoadRequest.h"
#include "runtime/Component.h"
#include "runtime/Handle.h"

#include <optional>
#include <string>

namespace brixelo {

class Core;

class CampaignRunner : public rt::Component {
public:
    // Seconds from the end of an attempt to the next load: the win's score is shown first.
    static constexpr float kAfterWinSeconds = 3.5F;
    static constexpr float kAfterLossSeconds = 1.5F;

    // Empty names leave the choice to the settings' active collection and its first level.
    struct Choice {
        std::string category;
        std::string collection;
        std::string level;
    };

    explicit CampaignRunner(Choice choice) : choice_(std::move(choice)) {}

    // The request for the choice; none when the collection has no levels.
    static std::optional<LoadRequest> FirstRequest(const Choice& choice);

protected:
    // Runs after the tile-set service has taken the active collection from the settings.
    void OnStart() override;

private:
    void Watch();
    void AfterAttempt(bool won);

    Choice choice_;
    LoadRequest first_;
    // The attempt whose end has been handled already.
    rt::Handle<Core> handled_;
};

} // namespace brixelo
