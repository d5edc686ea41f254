#include "engine/ElementKinds.h"

namespace Caelix {

ElementKinds& ElementKinds::Current()
{
    static ElementKinds kinds;
    return kinds;
}

}  // namespace Caelix
