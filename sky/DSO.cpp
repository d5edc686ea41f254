#include "sky/DSO.h"

#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"

namespace Caelix::DeepSpace {

void MessierObject::Describe(Plat::FieldList& f)
{
    f.Add("number", &MessierObject::number);
    f.Add("major", &MessierObject::major);
}

MessierObject* DSO::messier()
{
    if (!messierLookedUp_) {
        messierLookedUp_ = true;
        messier_ = GetComponent<MessierObject>();
    }
    return messier_.get();
}

std::string DSO::GetLocalizedName()
{
    if (!localizedPath.empty()) {
        std::string text;
        if (Plat::Localization::Instance().TryGetTranslation(localizedPath, text) && !text.empty()) return text;
    }
    if (!name.empty()) return name;
    return sceneObject().name;
}

void DSO::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("appMag", &DSO::appMag);
    f.Add("name", &DSO::name);
    f.Add("localizedPath", &DSO::localizedPath);
}

std::string Galaxy::GetLocalizedNameIncludingGalacticCenter()
{
    if (view && viewPosition().GetSize(radius().space()) < radius().size()) {
        std::string text;
        if (Plat::Localization::Instance().TryGetTranslation(galacticCenterPath, text) && !text.empty()) return text;
        return galacticCenterName;
    }
    return GetLocalizedName();
}

void Galaxy::Describe(Plat::FieldList& f)
{
    DSO::Describe(f);
    f.Add("galacticCenterPath", &Galaxy::galacticCenterPath);
    f.Add("galacticCenterName", &Galaxy::galacticCenterName);
}

}  // namespace Caelix::DeepSpace
