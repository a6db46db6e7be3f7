// Opens one part of the level editor by itself once the editor is editing, for pictures of it taken
// with --screenshot: the block picker turning, the level settings or the help panel.
#pragma once

#include "runtime/Component.h"

#include <optional>
#include <string_view>

namespace brixelo {

class EditorShowcase : public rt::Component {
public:
    enum class Part { Picker, Settings, Help };

    explicit EditorShowcase(Part part) : part_(part) {}

    // "picker", "settings" or "help".
    static std::optional<Part> Parse(std::string_view name);

protected:
    void OnStart() override;

private:
    void Check();

    Part part_;
};

} // namespace brixelo
