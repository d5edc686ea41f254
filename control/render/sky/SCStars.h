#pragma once
// CaelixControl::SCStars: the plain holder of the Control front end's star
// objects, the hub's `stars`. It does nothing itself; it only gathers the
// references: the star field, the star labels, the constellation figures,
// the constellation labels and the star selection (each null until its
// part is in the scene).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class ConstellationLines;
class ConstellationTopics;
class StarsParticles;
class StarsSelection;
class StarsTopics;

class SCStars : public Plat::Component {
public:
    Plat::Ref<StarsParticles> particles;
    Plat::Ref<StarsTopics> starsTopics;
    Plat::Ref<ConstellationLines> constLines;
    Plat::Ref<ConstellationTopics> constTopics;
    Plat::Ref<StarsSelection> selection;
};

}  // namespace CaelixControl
