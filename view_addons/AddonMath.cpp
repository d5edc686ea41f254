/*
 * Follows a view to its engine and on to the engine's date; a null link anywhere on that path
 * gives NaN.
 */
#include "view_addons/AddonMath.h"

#include "engine/Engine.h"
#include "engine/View.h"
#include "engine/base/Date.h"

#include <limits>

namespace Caelix::ViewAddons::AddonMath {

double CurrentJD(const View* view)
{
    const Engine* e = view ? view->engine.get() : nullptr;
    const Date* d = e ? e->date.get() : nullptr;
    return d ? d->jd : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace Caelix::ViewAddons::AddonMath
