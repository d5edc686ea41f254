/*
 * Binds the scaler's two factors to named fields, so a FieldList can reach them.
 */
#include "platform/canvas/CanvasScaler.h"

#include "platform/core/FieldList.h"

namespace Plat {

void CanvasScaler::Describe(FieldList& f)
{
    f.Add("scaleFactor", &CanvasScaler::scaleFactor_);
    f.Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_);
}

}  // namespace Plat
