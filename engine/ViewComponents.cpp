/*
 * Tells the scene-file registry how to read, write and copy the fields of the view components.
 * Plain members are bound by name, while the view's target has hand-written functions because it
 * is nested and refers to other objects. Reading it takes two steps: the JSON is parsed into a
 * plain struct, and only a complete parse is applied to the view. Paths to other objects go to the
 * field context together with callbacks that fill in the references later. Copying takes the
 * target over first and then remaps its references.
 */
#include "engine/ViewComponents.h"

#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/FieldCodecs.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <utility>

namespace Caelix {
namespace {

using Json = nlohmann::json;

// The parsed form of a target, applied only when every part reads.
struct TargetText {
    // The flags tell a key that was present from one that was left out, so ApplyTarget leaves the
    // target's own value alone for a missing key.
    bool hasFocus = false;
    FieldCodecs::TargetText focus;
    bool hasPosition = false;
    FieldCodecs::PositionText position;
    bool hasRotation = false;
    Plat::Quaternion rotation = Plat::Quaternion::identity;
    bool hasFlag = false;
    bool includeFocusRotation = false;
    bool hasChilds = false;
    std::vector<std::string> childs;
};

// On false, out may be half filled, since the parts are stored one by one; the caller has to drop
// it.
bool ParseTarget(const Json& j, TargetText& out, Plat::FieldContext& ctx)
{
    if (!j.is_object()) return false;
    if (j.contains("_focus")) {
        if (!FieldCodecs::ParseTarget(j["_focus"], out.focus)) return false;
        out.hasFocus = true;
    }
    if (j.contains("_position")) {
        if (!FieldCodecs::ParsePosition(j["_position"], out.position)) return false;
        out.hasPosition = true;
    }
    if (j.contains("rotation")) {
        if (!Plat::FieldCodec<Plat::Quaternion>::Read(j["rotation"], out.rotation, ctx)) return false;
        const Plat::Quaternion& q = out.rotation;
        // A NaN or infinite component would spread through later products with this rotation, so a
        // single one refuses the whole target.
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return false;
        out.hasRotation = true;
    }
    if (j.contains("includeFocusRotation")) {
        // The type is tested first because get<bool> throws on any other JSON type; a number such
        // as 1 is refused, not converted.
        if (!j["includeFocusRotation"].is_boolean()) return false;
        out.includeFocusRotation = j["includeFocusRotation"].get<bool>();
        out.hasFlag = true;
    }
    if (j.contains("childs")) {
        const Json& list = j["childs"];
        if (!list.is_array()) return false;
        for (const Json& item : list) {
            if (!item.is_string()) return false;
            out.childs.push_back(item.get<std::string>());
        }
        out.hasChilds = true;
    }
    return true;
}

// Stores what was read; references are resolved once the scene is built.
// The callbacks hold a Ref so a view destroyed before then is skipped.
void ApplyTarget(View& view, TargetText& text, Plat::FieldContext& ctx)
{
    View::Target& target = view.target();
    Plat::Ref<View> self(&view);
    if (text.hasFocus) {
        // The old focus goes at once, so type None, or a path that finds no object, leaves the
        // target without a focus.
        target.focus().ClearElement();
        // Copied out because the callback may run when text, a local of the caller, is already
        // gone.
        const Element::Target::Type type = text.focus.type;
        const int key = text.focus.groupKey;
        if (type != Element::Target::Type::None) {
            // Has to come before the next statement, which moves the path away.
            view.focusPathAsked = text.focus.path;
            ctx.DeferReference(std::move(text.focus.path), [self, type, key](Plat::SceneObject* o) {
                View* v = self.get();
                if (!v || !o) return;
                if (type == Element::Target::Type::Element) {
                    if (Element* e = o->GetComponent<Element>()) v->target().focus().SetElement(e);
                } else if (ElementGroup* g = o->GetComponent<ElementGroup>()) {
                    v->target().focus().SetElement(g, key);
                }
            });
        }
    }
    if (text.hasPosition) FieldCodecs::ApplyPosition(text.position, target.position());
    if (text.hasRotation) target.rotation = text.rotation;
    if (text.hasFlag) target.includeFocusRotation = text.includeFocusRotation;
    if (text.hasChilds) {
        target.childs.clear();
        // The slots exist before the paths are resolved, and each callback fills its own, which
        // keeps the file's order: of three paths with the second not found, the list becomes
        // first, null, third.
        target.childs.resize(text.childs.size());
        for (std::size_t i = 0; i < text.childs.size(); ++i) {
            ctx.DeferReference(std::move(text.childs[i]), [self, i](Plat::SceneObject* o) {
                View* v = self.get();
                // The list can have been replaced by a shorter one since the path was deferred, so
                // the index is tested again.
                if (!v || i >= v->target().childs.size()) return;
                v->target().childs[i] = o ? o->GetComponent<Element>() : nullptr;
            });
        }
    }
}

Json WriteTarget(const View::Target& target)
{
    Json childs = Json::array();
    for (const Plat::Ref<Element>& c : target.childs) {
        const Element* e = c.get();
        childs.push_back(e ? Json(e->sceneObject().GetPath()) : Json());
    }
    // The names must match those ParseTarget looks for: it does not refuse unknown keys, so a
    // misspelt one would be dropped silently on reading.
    return Json{{"_focus", FieldCodecs::WriteTarget(target.focus())},
                {"_position", FieldCodecs::WritePosition(target.position())},
                {"rotation", Plat::FieldCodec<Plat::Quaternion>::Write(target.rotation)},
                {"includeFocusRotation", target.includeFocusRotation},
                {"childs", std::move(childs)}};
}

void RemapTarget(Element::Target& t, const Plat::RemapTable& table)
{
    Plat::FieldCodec<Plat::Ref<Element>>::Remap(t.element, table);
    Plat::FieldCodec<Plat::Ref<ElementGroup>>::Remap(t.group, table);
}

Plat::FieldInfo TargetField()
{
    Plat::FieldInfo f;
    f.name = "_target";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext& ctx) {
        auto* view = dynamic_cast<View*>(&c);
        TargetText text;
        if (!view || !ParseTarget(j, text, ctx)) return false;
        ApplyTarget(*view, text, ctx);
        return true;
    };
    f.write = [](const Plat::Component& c) {
        const auto* view = dynamic_cast<const View*>(&c);
        return view ? WriteTarget(view->target()) : Json();
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable& table) {
        auto* d = dynamic_cast<View*>(&dst);
        const auto* s = dynamic_cast<const View*>(&src);
        if (!d || !s) return;
        // Copy first, then remap: the copied references still name the source's objects until the
        // table is applied. Remapping first would be undone by the copy.
        d->target().CopyFrom(s->target(), true);
        RemapTarget(d->target().focus(), table);
        Plat::FieldCodec<std::vector<Plat::Ref<Element>>>::Remap(d->target().childs, table);
    };
    return f;
}

// "focus": a path to the object whose element the target starts on.
Plat::FieldInfo FocusShorthandField()
{
    Plat::FieldInfo f;
    f.name = "focus";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext& ctx) {
        auto* view = dynamic_cast<View*>(&c);
        if (!view || !j.is_string()) return false;
        Plat::Ref<View> self(view);
        view->focusPathAsked = j.get<std::string>();
        ctx.DeferReference(j.get<std::string>(), [self](Plat::SceneObject* o) {
            View* v = self.get();
            // In contrast to "_target", the focus is not cleared beforehand: a path that gives no
            // object or no element leaves it as it is.
            Element* e = o ? o->GetComponent<Element>() : nullptr;
            if (v && e) v->target().focus().SetElement(e);
        });
        return true;
    };
    f.write = [](const Plat::Component& c) {
        const auto* view = dynamic_cast<const View*>(&c);
        const Element* e = view ? view->target().focus().GetElement() : nullptr;
        return e ? Json(e->sceneObject().GetPath()) : Json();
    };
    // Copied with "_target".
    return f;
}

void DescribeView(Plat::FieldList& f)
{
    f.Add("pointerEvents", &View::pointerEvents);
    f.Add("backgroundCamera", &View::backgroundCamera);
    f.Custom(TargetField());
    f.Custom(FocusShorthandField());
    f.Add("scaleDPIAll", &View::scaleDPIAll);
    f.Add("scaleDPIText", &View::scaleDPIText);
    f.Add("scaleDPILine", &View::scaleDPILine);
    f.Add("scaleDPIParticle", &View::scaleDPIParticle);
}

void DescribePointerEvents(Plat::FieldList& f)
{
    f.Add("enablePointerElements", &PointerEvents::enablePointerElements);
    f.Add("isMultiTouch", &PointerEvents::isMultiTouch);
}

void DescribeViewGroup(Plat::FieldList& f)
{
    f.Add("view", &ViewGroup::view);
    f.Add("camera", &ViewGroup::camera);
    f.Add("cameraHolder", &ViewGroup::cameraHolder);
    f.Add("layer", &ViewGroup::layer);
}

}  // namespace

// The registered names are what scene files carry, so renaming one stops existing files from
// finding its type.
void RegisterViewComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<View>("Caelix.View", &DescribeView);
    registry.Register<PointerEvents>("Caelix.PointerEvents", &DescribePointerEvents);
    registry.Register<ViewGroup>("Caelix.ViewGroup", &DescribeViewGroup);
    registry.Register<ViewGroupCameraEvents>("Caelix.ViewGroupCameraEvents");
}

}  // namespace Caelix
