/*
 * Defines the one set of hooks that all callers share.
 */
#include "presentation/PresentationSettings.h"

namespace brixelo {

PresentationSettings::Hooks PresentationSettings::hooks;

} // namespace brixelo
