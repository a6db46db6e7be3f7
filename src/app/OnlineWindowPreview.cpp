/*
 * Opens one online window with example contents a second after the component starts. The chosen
 * Window value picks the branch in Show, which calls the window's own static Display and then
 * fills in what a user or a transfer would have supplied. Parse and Names read the same table, so
 * the accepted names and the listed ones stay equal.
 */
#include "app/OnlineWindowPreview.h"

#include "menus/CollectionSelection.h"
#include "sharing/DownloadWindow.h"
#include "sharing/LoginWindow.h"
#include "sharing/UploadCompleteWindow.h"
#include "ui/SpriteButtonInput.h"

#include <array>
#include <utility>

namespace brixelo {

namespace {

constexpr float kMenuSeconds = 1.0F;
constexpr float kDownloaded = 0.42F;
constexpr int kFieldLimit = 200;

// A new window needs a row here, a larger array size and a case in Show.
const std::array<std::pair<const char*, OnlineWindowPreview::Window>, 3> kWindows{{
    {"login", OnlineWindowPreview::Window::Login},
    {"download", OnlineWindowPreview::Window::Download},
    {"share-code", OnlineWindowPreview::Window::ShareCode},
}};

// A code of the service's form: a folder handle and its key; it opens nothing.
constexpr const char* kExampleCode = "folder/q3BnDAJa#pXe0qU1c8bW6M2hYkT4vRg";

} // namespace

std::optional<OnlineWindowPreview::Window> OnlineWindowPreview::Parse(const std::string& name) {
    // The match is exact and minds upper and lower case: "login" is found, "Login" gives none.
    for (const auto& [known, window] : kWindows)
        if (name == known) return window;
    return std::nullopt;
}

std::vector<std::string> OnlineWindowPreview::Names() {
    std::vector<std::string> names;
    for (const auto& entry : kWindows)
        names.emplace_back(entry.first);
    return names;
}

void OnlineWindowPreview::OnStart() {
    AfterSeconds(kMenuSeconds, [this] { Show(); });
}

void OnlineWindowPreview::Show() {
    rt::Runtime& runtime = GetRuntime();
    switch (window_) {
    case Window::Login: {
        // The callback drops the credentials, so confirming the window has no effect here.
        LoginWindow::Display(runtime, [](LoginWindow::Credentials) {});
        // Dereferenced at once, so Display must have set the instance by the time it returns.
        LoginWindow& window = *LoginWindow::Instance();
        const std::string account = "player@example.com";
        const std::string password = "password";
        window.accountField->SetInput(account, 0, kFieldLimit);
        window.passwordField->SetInput(password, 0, kFieldLimit);
        // The fields and the window are each given the text, as setting a field from code is not
        // relied on to update the window's own values.
        window.SetAccount(account);
        window.SetPassword(password);
        break;
    }
    case Window::Download:
        DownloadWindow::Display(runtime, CollectionSelection::kDownloading);
        DownloadWindow::Update(kDownloaded);
        break;
    case Window::ShareCode:
        UploadCompleteWindow::Display(runtime, kExampleCode, CollectionSelection::kUploadComplete);
        break;
    }
}

} // namespace brixelo
