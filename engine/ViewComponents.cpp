#include "engine/ViewComponents.h"

#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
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
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace Caelix {
namespace {

using Json = nlohmann::json;

bool ReadInt(const Json& j, int& out)
{
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool ReadFinite(const Json& j, float& out)
{
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadTriple(const Json& j, Plat::Vector3& out)
{
    if (!j.is_array() || j.size() != 3) return false;
    Plat::Vector3 v;
    if (!ReadFinite(j[0], v.x) || !ReadFinite(j[1], v.y) || !ReadFinite(j[2], v.z)) return false;
    out = v;
    return true;
}

// The parsed form of a target, applied only when every part reads.
struct TargetText {
    bool hasFocus = false;
    Element::Target::Type focusType = Element::Target::Type::None;
    std::string focusPath;
    int groupKey = -1;
    bool hasPosition = false;
    bool sphere = false;
    Plat::Vector3 positionValue;
    int positionSpace = 0;
    bool hasRotation = false;
    Plat::Quaternion rotation = Plat::Quaternion::identity;
    bool hasFlag = false;
    bool includeFocusRotation = false;
    bool hasChilds = false;
    std::vector<std::string> childs;
};

bool ParseFocus(const Json& j, TargetText& out)
{
    if (!j.is_object()) return false;
    std::string kind = "None";
    if (j.contains("dataType")) {
        const Json& t = j["dataType"];
        int value = 0;
        if (t.is_string()) {
            kind = t.get<std::string>();
        } else if (ReadInt(t, value)) {
            kind = value == 1 ? "Element" : value == 2 ? "Group" : value == 0 ? "None" : "";
        } else {
            return false;
        }
    }
    out.hasFocus = true;
    if (kind == "None") {
        out.focusType = Element::Target::Type::None;
        return true;
    }
    const char* pathKey = kind == "Element" ? "element" : kind == "Group" ? "group" : nullptr;
    if (!pathKey || !j.contains(pathKey) || !j[pathKey].is_string()) return false;
    out.focusPath = j[pathKey].get<std::string>();
    if (kind == "Element") {
        out.focusType = Element::Target::Type::Element;
        return true;
    }
    out.focusType = Element::Target::Type::Group;
    return !j.contains("groupKey") || ReadInt(j["groupKey"], out.groupKey);
}

bool ParsePosition(const Json& j, TargetText& out)
{
    if (!j.is_object()) return false;
    if (j.contains("_space") && !ReadInt(j["_space"], out.positionSpace)) return false;
    if (j.contains("_vector")) {
        if (!ReadTriple(j["_vector"], out.positionValue)) return false;
    } else if (j.contains("_sphere")) {
        if (!ReadTriple(j["_sphere"], out.positionValue)) return false;
        out.sphere = true;
    }
    out.hasPosition = true;
    return true;
}

bool ParseTarget(const Json& j, TargetText& out, Plat::FieldContext& ctx)
{
    if (!j.is_object()) return false;
    if (j.contains("_focus") && !ParseFocus(j["_focus"], out)) return false;
    if (j.contains("_position") && !ParsePosition(j["_position"], out)) return false;
    if (j.contains("rotation")) {
        if (!Plat::FieldCodec<Plat::Quaternion>::Read(j["rotation"], out.rotation, ctx)) return false;
        const Plat::Quaternion& q = out.rotation;
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return false;
        out.hasRotation = true;
    }
    if (j.contains("includeFocusRotation")) {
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
        target.focus().ClearElement();
        const Element::Target::Type type = text.focusType;
        const int key = text.groupKey;
        if (type != Element::Target::Type::None) {
            ctx.DeferReference(std::move(text.focusPath), [self, type, key](Plat::SceneObject* o) {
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
    if (text.hasPosition) {
        MSpace& p = target.position();
        p.Clear();
        if (text.sphere) {
            p.SetSphere(text.positionValue.x, text.positionValue.y, text.positionValue.z);
        } else {
            p.SetVector(text.positionValue.x, text.positionValue.y, text.positionValue.z);
        }
        p.space(text.positionSpace);
    }
    if (text.hasRotation) target.rotation = text.rotation;
    if (text.hasFlag) target.includeFocusRotation = text.includeFocusRotation;
    if (text.hasChilds) {
        target.childs.clear();
        target.childs.resize(text.childs.size());
        for (std::size_t i = 0; i < text.childs.size(); ++i) {
            ctx.DeferReference(std::move(text.childs[i]), [self, i](Plat::SceneObject* o) {
                View* v = self.get();
                if (!v || i >= v->target().childs.size()) return;
                v->target().childs[i] = o ? o->GetComponent<Element>() : nullptr;
            });
        }
    }
}

Json WriteFocus(const Element::Target& focus)
{
    Json out{{"dataType", std::string(Element::Target::TypeName(focus.dataType))}};
    if (focus.dataType == Element::Target::Type::Element && focus.element) {
        out["element"] = focus.element->sceneObject().GetPath();
    } else if (focus.dataType == Element::Target::Type::Group && focus.group) {
        out["group"] = focus.group->sceneObject().GetPath();
        out["groupKey"] = focus.groupKey;
    }
    return out;
}

Json WriteTarget(const View::Target& target)
{
    const Plat::Vector3& v = target.position().vector();
    Json childs = Json::array();
    for (const Plat::Ref<Element>& c : target.childs) {
        const Element* e = c.get();
        childs.push_back(e ? Json(e->sceneObject().GetPath()) : Json());
    }
    return Json{{"_focus", WriteFocus(target.focus())},
                {"_position", Json{{"_vector", {v.x, v.y, v.z}}, {"_space", target.position().space()}}},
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
        ctx.DeferReference(j.get<std::string>(), [self](Plat::SceneObject* o) {
            View* v = self.get();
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

void RegisterViewComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<View>("Caelix.View", &DescribeView);
    registry.Register<PointerEvents>("Caelix.PointerEvents", &DescribePointerEvents);
    registry.Register<ViewGroup>("Caelix.ViewGroup", &DescribeViewGroup);
    registry.Register<ViewGroupCameraEvents>("Caelix.ViewGroupCameraEvents");
}

}  // namespace Caelix
