// Object templates: named factories that build an object (with its children and components).
#pragma once

#include "runtime/GameObject.h"

#include <functional>
#include <map>
#include <string>

namespace brixelo::rt {

class Templates {
public:
    // A factory configures a freshly created, still inactive object.
    using Factory = std::function<void(GameObject&)>;

    void Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }
    bool Has(const std::string& name) const { return factories_.contains(name); }
    // Builds the template under `parent` (or as a root of the active scene) and activates it.
    GameObject* Instantiate(Runtime& runtime, const std::string& name, GameObject* parent = nullptr) const;

private:
    std::map<std::string, Factory> factories_;
};

} // namespace brixelo::rt
