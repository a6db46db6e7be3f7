// The templates of the online windows ("Login Window", "Download Window", "Upload Complete Window"),
// built from the same pieces as the other dialog windows, and lying between the name window and the
// message window: a message ("Login failed", "Unpacking...") comes over them.
#pragma once

#include "runtime/GameObject.h"
#include "ui/DialogParts.h"

#include <string>

namespace brixelo {

namespace rt {
class Runtime;
class Templates;
} // namespace rt

class OnlineWindowTemplates {
public:
    static constexpr int kLoginLayer = 525;
    static constexpr int kDownloadLayer = 530;
    static constexpr int kUploadCompleteLayer = 535;

    // Registers (or replaces) the three templates; `accountSite` is the registration page the login
    // window links to.
    static void Register(rt::Templates& templates, const DialogParts::Art& art,
                         const std::string& accountSite);
    // Registers the plain templates unless the game registered its own.
    static void EnsureRegistered(rt::Templates& templates);

    // The window of the template `name`, made now and kept across scene loads.
    template <class Window>
    static Window& Create(rt::Runtime& runtime, const char* name) {
        return *CreateObject(runtime, name).template GetComponent<Window>();
    }

private:
    static rt::GameObject& CreateObject(rt::Runtime& runtime, const char* name);
};

} // namespace brixelo
