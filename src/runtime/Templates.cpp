/*
 * Looks up a factory by name, creates an empty object for it and lets the factory fill that object
 * in.
 */
#include "runtime/Templates.h"

#include "runtime/Log.h"
#include "runtime/Runtime.h"

namespace brixelo::rt {

GameObject* Templates::Instantiate(Runtime& runtime, const std::string& name, GameObject* parent) const {
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        Log::Error("Template '" + name + "' is not registered.");
        return nullptr;
    }
    // The lookup comes first, so an unknown name leaves no empty object behind.
    GameObject& object = parent != nullptr ? parent->CreateChild(name) : runtime.CreateObject(name);
    // Built inactive so every component exists before the first OnEnable.
    object.SetActive(false);
    factory->second(object);
    object.SetActive(true);
    return &object;
}

} // namespace brixelo::rt
