/*
 * Implements a back-stack entry that keeps its view both as a live reference and as an id, so that
 * a lost reference can be resolved again through Control.
 */
#include "control/frontend/UIScreen.h"

#include <functional>

#include "control/scene/Control.h"
#include "control/scene/ViewConstruct.h"

namespace CaelixControl {

UIScreenAndViewValue::UIScreenAndViewValue(UIScreen s, ViewConstruct* v, std::vector<std::string> c)
    : screen(s), custom(std::move(c))
{
    view(v);
}

ViewConstruct* UIScreenAndViewValue::view()
{
    if (ViewConstruct* live = _view.get()) return live;
    if (viewID.empty()) return nullptr;
    ViewConstruct* found = Control::GetViewFromID(viewID);
    // Only a hit is kept; after a miss the next call searches again.
    if (found) _view = found;
    return found;
}

void UIScreenAndViewValue::view(ViewConstruct* v)
{
    _view = v;
    viewID = v ? v->id : std::string();
}

const std::string& UIScreenAndViewValue::bodyName() const
{
    static const std::string none;
    return custom.empty() ? none : custom.front();
}

std::size_t UIScreenAndViewValue::Hash() const
{
    // Built from the two fields operator== compares, so equal entries hash alike.
    return std::hash<std::string>{}(viewID) ^ std::hash<int>{}(static_cast<int>(screen));
}

}  // namespace CaelixControl
