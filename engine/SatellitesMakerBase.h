#pragma once
// Caelix::SatellitesMakerBase: what the engine's set-up calls of the maker of
// Earth satellite bodies, which lives in a library above the engine. The
// maker derives from it; the engine holds it by this base and calls
// CreateElements once during its set-up.

#include "platform/core/Behaviour.h"

namespace Caelix {

class SatellitesMakerBase : public Plat::Behaviour {
public:
    // Builds the satellite bodies (may finish on later frames).
    virtual void CreateElements() = 0;
};

}  // namespace Caelix
