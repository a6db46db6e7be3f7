/*
 * Supplies the resource root, version text and identifiers for a run without a device.
 */
#include "platform/headless/HeadlessServices.h"

#include "BuildInfo.h"

#include <fmt/core.h>

namespace brixelo::platform {

HeadlessServices::HeadlessServices(Options options)
    : options_(std::move(options)),
      resources_(options_.resourcesRoot.empty() ? DirectoryResources::DefaultRoot()
                                                : options_.resourcesRoot) {
}

std::string HeadlessServices::VersionText() const {
    return build::kVersion;
}

std::string HeadlessServices::NewGuid() {
    // Deterministic without a device: tests compare them.
    ++guidCounter_;
    // The counter fills twelve zero-padded hex digits: the first identifier ends in 000000000001,
    // the tenth in 00000000000a.
    return fmt::format("00000000-0000-4000-8000-{:012x}", guidCounter_);
}

} // namespace brixelo::platform
