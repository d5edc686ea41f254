#include "engine/EngineRegistration.h"

#include "engine/CaelixBundleExternal.h"
#include "engine/ElementTarget.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/gfx/Camera.h"

namespace Caelix {
namespace {

void DescribeView(Plat::FieldList& f)
{
    f.Add("pointerEvents", &View::pointerEvents);
    f.Add("backgroundCamera", &View::backgroundCamera);
    Plat::FieldInfo focus;
    focus.name = "focus";
    focus.read = [](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext& ctx) {
        auto* view = dynamic_cast<View*>(&c);
        if (!view || !j.is_string()) return false;
        Plat::Ref<View> target(view);
        ctx.DeferReference(j.get<std::string>(), [target](Plat::SceneObject* o) {
            View* v = target.get();
            Element* e = o ? o->GetComponent<Element>() : nullptr;
            if (v && e) v->target().focus().SetElement(e);
        });
        return true;
    };
    focus.write = [](const Plat::Component& c) -> nlohmann::json {
        const auto* view = dynamic_cast<const View*>(&c);
        const Element* e = view ? view->target().focus().GetElement() : nullptr;
        return e ? nlohmann::json(e->sceneObject().GetPath()) : nlohmann::json();
    };
    f.Custom(std::move(focus));
}

}  // namespace

void RegisterEngineSetUpComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Engine>("Caelix.Engine");
    registry.Register<CaelixBundleExternal>("Caelix.CaelixBundleExternal");
    registry.Register<View>("Caelix.View", &DescribeView);
    registry.Register<PointerEvents>("Caelix.PointerEvents");
}

}  // namespace Caelix
