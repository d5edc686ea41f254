#pragma once
// Caelix::SBundleBuilder: the content tools' place-holder for building
// packages in the editor; no fields and no behaviour (the build's converters
// in tools/ make the packages).

#include "platform/core/Behaviour.h"

namespace Caelix {

class SBundleBuilder : public Plat::Behaviour {};

}  // namespace Caelix
