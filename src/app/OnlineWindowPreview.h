// Shows one of the online windows over the menu with example contents, for pictures of them: the login
// window half filled in, a download part of the way, or a share code. Nothing is sent anywhere and the
// window answers no one.
#pragma once

#include "runtime/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace brixelo {

class OnlineWindowPreview : public rt::Component {
public:
    enum class Window { Login, Download, ShareCode };

    static std::optional<Window> Parse(const std::string& name);
    static std::vector<std::string> Names();

    explicit OnlineWindowPreview(Window window) : window_(window) {}

protected:
    // After the menu has come up, so that the window sits over it and takes the keys.
    void OnStart() override;

private:
    void Show();

    Window window_;
};

} // namespace brixelo
