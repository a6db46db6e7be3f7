// Connects the presentation services to the game around them: the loader's fader and sound-volume ports
// served by ScreenFader and SoundManager, and the settings, tile-set font and editor flag that the
// presentation reads, served by Config, Main and the level loader.
#pragma once

#include "flow/FlowPorts.h"

#include <string>

namespace brixelo {

namespace rt {
class Runtime;
}

class PresentationPorts {
public:
    // Keep it for as long as the loader may use the ports it fills in.
    explicit PresentationPorts(rt::Runtime& runtime) : fader_(runtime) {}
    PresentationPorts(const PresentationPorts&) = delete;
    PresentationPorts& operator=(const PresentationPorts&) = delete;

    // `ports` with its fader and sound volumes served by this object.
    FlowPorts With(FlowPorts ports);
    // Points the presentation's settings, tile-set font and editor flag at the services that hold them.
    static void ConnectServices();

private:
    class Fader final : public IScreenFader {
    public:
        explicit Fader(rt::Runtime& runtime) : runtime_(runtime) {}
        void SetSortingOrder(int order) override;
        void HideScreen(float seconds) override;
        void DisplayScreen(float seconds) override;

    private:
        rt::Runtime& runtime_;
    };

    class Volumes final : public ISoundVolumes {
    public:
        void SetVolume(const std::string& group, float volume) override;
    };

    Fader fader_;
    Volumes volumes_;
};

} // namespace brixelo
