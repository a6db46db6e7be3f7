// The audio model: clips, a mixer with named groups and exposed volume parameters, audio sources.
#pragma once

namespace brixelo::rt {

class Audio {};

} // namespace brixelo::rt
