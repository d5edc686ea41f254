/*
 * Shows the layers of the viewed body as a column of text boxes with a parallel column of line
 * boxes. UpdateLayers rebuilds both columns when the list is enabled and when the language or the
 * body changes, taking boxes from pools before copying templates. After that the list's LateUpdate
 * projects the model onto the screen each frame, and LayoutFromScreen fits the columns to it and
 * shares the height by layer weight. Each text box measures its own texts and publishes the result
 * as its LayoutElement's minimum height, which is what LayoutFromScreen reads.
 */
#include "control/widgets/interior/PlanetStructure_UILayerBoxes.h"

#include <algorithm>
#include <cctype>

#include "control/render/interior/PlanetStructureSource.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/scene/SolarBody.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

namespace {

// Body names are lower-cased to build term keys: "Mars" leads to
// "enc_planet_structure/mars/layers/array". The lambda takes unsigned char because tolower is
// undefined for negative values other than EOF.
std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The first character upper-cased (for texts longer than one character).
std::string Capitalised(std::string text)
{
    if (text.size() > 1) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// A missing LayoutElement or a negative minimum counts as 0, so neither can reduce the sum of
// heights in LayoutFromScreen.
float MinHeightOf(const Plat::Component& c)
{
    const auto* e = c.sceneObject().GetComponent<Plat::LayoutElement>();
    return e != nullptr ? std::max(0.0f, e->minHeight()) : 0.0f;
}

}  // namespace

// Each type is looked up before it is registered, because Awake calls this for every list that is
// created.
void RegisterInteriorWidgetComponents(Plat::ComponentRegistry& r)
{
    if (!r.Find(typeid(PlanetStructure_UILayerBox)))
        r.Register<PlanetStructure_UILayerBox>("CaelixControl.PlanetStructure_UILayerBox");
    if (!r.Find(typeid(PlanetStructure_UILineBox)))
        r.Register<PlanetStructure_UILineBox>("CaelixControl.PlanetStructure_UILineBox");
    if (!r.Find(typeid(PlanetStructure_UILayerBoxList)))
        r.Register<PlanetStructure_UILayerBoxList>("CaelixControl.PlanetStructure_UILayerBoxList", nullptr);
}

void PlanetStructure_UILayerBox::Describe(Plat::FieldList& f)
{
    f.Add("textBox", &PlanetStructure_UILayerBox::textBox)
        .Add("T_Name", &PlanetStructure_UILayerBox::T_Name)
        .Add("T_Desc", &PlanetStructure_UILayerBox::T_Desc)
        .Add("structureLayerWeight", &PlanetStructure_UILayerBox::structureLayerWeight)
        .Add("structureLayerKey", &PlanetStructure_UILayerBox::structureLayerKey);
}

// sprite0 and sprite1 are not described here; AddLineBox copies them to a new line box by hand.
void PlanetStructure_UILineBox::Describe(Plat::FieldList& f) { f.Add("bg", &PlanetStructure_UILineBox::bg); }

// ---- Box and line box ----------------------------------------------------------

void PlanetStructure_UILayerBox::LateUpdate()
{
    Plat::RectTransform* text = textBox.get();
    auto* element = sceneObject().GetComponent<Plat::LayoutElement>();
    if (text == nullptr || element == nullptr) return;
    // The name on top and the description under it, each as tall as its
    // lines at the width the canvas wraps it to (a long name or a wrapped
    // description in any language pushes the next text down instead of
    // running over it); the box grows to hold both.
    float nameHeight = 0.0f;
    if (Plat::TextComponent* name = T_Name.get()) {
        nameHeight = StackText(*name, 0.0f);
    }
    float descHeight = 0.0f;
    if (Plat::TextComponent* desc = T_Desc.get()) {
        // Without a name the description moves up to the top, with no gap above it.
        descHeight = StackText(*desc, nameHeight > 0.0f ? nameHeight + kTextGap : 0.0f);
    }
    // The gap counts only between two texts that are both there: heights 24 and 40 give 64 plus
    // kTextGap, while 24 alone stays 24.
    const float gap = nameHeight > 0.0f && descHeight > 0.0f ? kTextGap : 0.0f;
    const float textHeight = std::max(nameHeight + gap + descHeight, 0.0f);
    const Plat::Vector2 size = text->sizeDelta();
    // Setters are called only for a changed value, here and in StackText, so a box whose texts
    // have settled writes nothing in later frames.
    if (size.y != textHeight) text->sizeDelta({size.x, textHeight});
    if (text->anchoredPosition().y != -kTextPadding) text->anchoredPosition({text->anchoredPosition().x, -kTextPadding});
    // The text starts kTextPadding below the box's top, and the same space is kept under it, hence
    // twice.
    const float h = textHeight + 2.0f * kTextPadding;
    if (element->minHeight() != h) element->minHeight(h);
}

// Places one text `top` units below the upper edge of its parent and returns the height it takes,
// from which LateUpdate finds the place of the next one. An empty text, or one without a
// RectTransform, takes 0.
float PlanetStructure_UILayerBox::StackText(Plat::TextComponent& text, float top)
{
    auto* rect = text.sceneObject().GetComponent<Plat::RectTransform>();
    if (rect == nullptr) return 0.0f;
    const float height = text.text().empty() ? 0.0f : std::max(text.preferredHeight(), 0.0f);
    // Anchored to the top edge across the whole width, `top` below it.
    if (rect->anchorMin() != Plat::Vector2{0.0f, 1.0f}) rect->anchorMin({0.0f, 1.0f});
    if (rect->anchorMax() != Plat::Vector2{1.0f, 1.0f}) rect->anchorMax({1.0f, 1.0f});
    if (rect->pivot() != Plat::Vector2{0.5f, 1.0f}) rect->pivot({0.5f, 1.0f});
    if (rect->anchoredPosition() != Plat::Vector2{0.0f, -top}) rect->anchoredPosition({0.0f, -top});
    if (rect->sizeDelta() != Plat::Vector2{0.0f, height}) rect->sizeDelta({0.0f, height});
    return height;
}

void PlanetStructure_UILineBox::SetFirst(bool value)
{
    // firstSet lets the very first call through even when `value` equals what `first` already
    // holds; otherwise the sprite would not be assigned.
    if (firstSet && value == first) return;
    firstSet = true;
    first = value;
    if (Plat::Image* image = bg.get()) image->sprite(first ? sprite0 : sprite1);
}

// ---- List ------------------------------------------------------------------------

SolarBodyValue* PlanetStructure_UILayerBoxList::BodyHolder() const
{
    // viewBody is a plain pointer, valid only as long as its owner lives. Once the owner is gone
    // the result is null, without falling back to the body of SC_PlanetStructure::A.
    if (viewBody != nullptr) return viewBodyOwner.get() != nullptr ? viewBody : nullptr;
    return SC_PlanetStructure::A != nullptr ? &SC_PlanetStructure::A->body : nullptr;
}

bool PlanetStructure_UILayerBoxList::Term(std::string_view term, std::string& out) const
{
    // A `terms` function, when set, replaces the localization service completely: a term it does
    // not find is not looked up elsewhere.
    if (terms) return terms(term, out);
    return Plat::Localization::Instance().TryGetTranslation(term, out);
}

bool PlanetStructure_UILayerBoxList::InCurrentLanguage(std::string_view term) const
{
    // A replaced lookup answers for itself.
    if (terms) return true;
    // The encyclopedia's texts exist in English only and stand in for the
    // other languages: a text the same as the English one there is that
    // stand-in, and the boxes take the names the language has instead.
    const Plat::Localization& l10n = Plat::Localization::Instance();
    if (l10n.CurrentLanguage().empty() || l10n.CurrentLanguage() == kEnglish) return true;
    std::string own, english;
    // With either text missing there is nothing to compare, so the term passes. Only two equal
    // texts fail, for example "Crust" found both in the current language and in English.
    if (!l10n.TryGetTranslation(term, own) || !l10n.TryGetTranslation(term, english, kEnglish)) return true;
    return own != english;
}

// Detaches everything before it attaches anything, so repeated calls with true do not leave the
// handler attached twice.
void PlanetStructure_UILayerBoxList::Subscribe(bool on)
{
    Plat::Localization& l10n = Plat::Localization::Instance();
    l10n.OnLocalizeEvent -= {this, &PlanetStructure_UILayerBoxList::UpdateLayers};
    subscribedLanguage_ = false;
    // The holder is the one remembered when attaching, since BodyHolder may answer differently by
    // now. It is touched only while its owner still exists, because the pointer would dangle
    // otherwise.
    if (subscribedBody_ != nullptr && subscribedOwner_.get() != nullptr)
        subscribedBody_->change -= {this, &PlanetStructure_UILayerBoxList::UpdateLayers};
    subscribedBody_ = nullptr;
    subscribedOwner_ = nullptr;
    if (!on) return;
    l10n.OnLocalizeEvent += {this, &PlanetStructure_UILayerBoxList::UpdateLayers};
    subscribedLanguage_ = true;
    if (SolarBodyValue* holder = BodyHolder()) {
        holder->change += {this, &PlanetStructure_UILayerBoxList::UpdateLayers};
        subscribedBody_ = holder;
        // Remembers the component that the holder's lifetime depends on, matching the choice
        // BodyHolder made.
        subscribedOwner_ = viewBody != nullptr ? viewBodyOwner.get() : static_cast<Plat::Component*>(SC_PlanetStructure::A);
    }
}

void PlanetStructure_UILayerBoxList::Awake() { RegisterInteriorWidgetComponents(Plat::ComponentRegistry::Global()); }

void PlanetStructure_UILayerBoxList::OnEnable()
{
    Subscribe(true);
    // Changes that happened while the list was disabled raised no call here, so the columns are
    // rebuilt at once.
    UpdateLayers();
}

void PlanetStructure_UILayerBoxList::OnDisable() { Subscribe(false); }

// Switches the boxes off and moves them to the pools for AddBox and AddLineBox to use again.
// References to boxes destroyed in the meantime are dropped.
void PlanetStructure_UILayerBoxList::Clear()
{
    for (Plat::Ref<PlanetStructure_UILayerBox>& box : boxesList)
        if (PlanetStructure_UILayerBox* b = box.get()) {
            b->sceneObject().SetActive(false);
            b->sceneObject().name = "LayerBox[Empty]";
            boxesPool.push_back(b);
        }
    boxesList.clear();
    for (Plat::Ref<PlanetStructure_UILineBox>& box : lineBoxesList)
        if (PlanetStructure_UILineBox* b = box.get()) {
            b->sceneObject().SetActive(false);
            b->sceneObject().name = "LineBox[Empty]";
            lineBoxesPool.push_back(b);
        }
    lineBoxesList.clear();
}

PlanetStructure_UILayerBox* PlanetStructure_UILayerBoxList::AddBox()
{
    PlanetStructure_UILayerBox* box = nullptr;
    // Entries leave the pool whether or not their box still exists, so dead references are skipped
    // and the loop ends at the latest with an empty pool.
    while (box == nullptr && !boxesPool.empty()) {
        box = boxesPool.front().get();
        boxesPool.erase(boxesPool.begin());
    }
    if (box == nullptr) {
        const PlanetStructure_UILayerBox* proto = boxProtoform.get();
        // A null result means that no box could be made; UpdateLayers then ends the column there.
        if (proto == nullptr || boxesParent.get() == nullptr) return nullptr;
        Plat::SceneObject* copy = proto->sceneObject().Instantiate(&boxesParent->sceneObject());
        box = copy != nullptr ? copy->GetComponent<PlanetStructure_UILayerBox>() : nullptr;
        if (box == nullptr) return nullptr;
    }
    boxesList.push_back(box);
    box->sceneObject().name = "LayerBox";
    // A reused box still has its old place among the siblings. Moving it to the end keeps the
    // order on screen equal to the order in boxesList.
    box->sceneObject().SetAsLastSibling();
    box->sceneObject().SetActive(true);
    return box;
}

PlanetStructure_UILineBox* PlanetStructure_UILayerBoxList::AddLineBox()
{
    PlanetStructure_UILineBox* box = nullptr;
    while (box == nullptr && !lineBoxesPool.empty()) {
        box = lineBoxesPool.front().get();
        lineBoxesPool.erase(lineBoxesPool.begin());
    }
    if (box == nullptr) {
        const PlanetStructure_UILineBox* proto = lineBoxProtoform.get();
        if (proto == nullptr || lineBoxesParent.get() == nullptr) return nullptr;
        Plat::SceneObject* copy = proto->sceneObject().Instantiate(&lineBoxesParent->sceneObject());
        box = copy != nullptr ? copy->GetComponent<PlanetStructure_UILineBox>() : nullptr;
        if (box == nullptr) return nullptr;
        // Needed before SetFirst, which picks one of these two sprites.
        box->sprite0 = proto->sprite0;
        box->sprite1 = proto->sprite1;
    }
    lineBoxesList.push_back(box);
    box->sceneObject().name = "LineBox";
    box->sceneObject().SetAsLastSibling();
    box->sceneObject().SetActive(true);
    return box;
}

void PlanetStructure_UILayerBoxList::UpdateLayers()
{
    // Cleared before any of the returns below, so that without a body or model the columns are
    // empty instead of showing the previous body.
    Clear();
    const SolarBodyValue* holder = BodyHolder();
    body = holder != nullptr ? holder->v() : Plat::Ref<SolarBody>();
    structureBody = nullptr;
    layersWeight = 0.0f;
    const SolarBody* b = body.get();
    if (b == nullptr || SC_PlanetStructure::A == nullptr) return;
    structureBody = SC_PlanetStructure::A->GetStructureBody(b);
    const SC_PlanetStructure_Body* model = structureBody.get();
    if (model == nullptr) return;
    // The sum covers all layers of the model, including those that get no box because the loop
    // below stops early.
    for (const Plat::Ref<SC_PlanetStructure_Layer>& l : model->Layers)
        if (l.get() != nullptr) layersWeight += l->Weight;
    // Back to the full height of the anchors until LayoutFromScreen sets new offsets.
    if (Plat::RectTransform* rect = boxesParent.get()) {
        rect->offsetMin({rect->offsetMin().x, 0.0f});
        rect->offsetMax({rect->offsetMax().x, 0.0f});
    }
    const std::string name = Lower(b->sceneObject().name);
    const int layerCount = static_cast<int>(model->Layers.size());
    // The terms follow the model's grouping only when they list as many
    // layers; otherwise each layer is named by its kind.
    std::string text;
    // Counts topics numbered without a gap from 0: with 0, 1 and 3 present the result is 2. It
    // stops at 51 and uses `text` only as scratch space.
    const auto countTerms = [&](const std::string& base) {
        int n = 0;
        while (n <= 50 && Term(base + std::to_string(n) + "/topic", text)) ++n;
        return n;
    };
    // A body whose encyclopedia groups the layers otherwise takes the
    // Control grouping's own names and depths when its terms list every
    // layer; else each layer is named by its kind.
    std::string setBase = "enc_planet_structure/" + name + "/layers/array";
    // The first topic alone decides whether the whole set counts as being in the current language.
    if (countTerms(setBase) != layerCount || !InCurrentLanguage(setBase + "0/topic")) {
        setBase = "interior/control/" + name + "/array";
        if (countTerms(setBase) != layerCount) setBase.clear();
    }
    const bool byKind = setBase.empty();
    // Bodies for which IsAdapted holds get names by kind but no descriptions.
    const bool describeByKind = byKind && !PlanetStructureSource::IsAdapted(name);
    for (int e = 0; e <= 50; ++e) {
        // Terms and boxes run from the model's last layer to its first: with 4 layers, term 0 goes
        // to layer 3 and term 3 to layer 0, and e = 4 gives -1 and ends the loop.
        const int index = layerCount - 1 - e;
        if (index < 0 || index >= layerCount) break;
        const SC_PlanetStructure_Layer* layer = model->Layers[static_cast<std::size_t>(index)].get();
        if (layer == nullptr) break;
        std::string topic, desc;
        if (!byKind) {
            const std::string base = setBase + std::to_string(e);
            // A missing topic ends the column, while a missing description just leaves the second
            // text empty.
            if (!Term(base + "/topic", topic)) break;
            Term(base + "/topicSub", desc);
        } else {
            if (layer->Kind.empty() || !Term("interior/layer/" + layer->Kind, topic)) break;
            if (describeByKind) Term("interior/" + name + "/" + layer->Kind, desc);
        }
        topic = Capitalised(std::move(topic));
        PlanetStructure_UILayerBox* box = AddBox();
        if (box == nullptr) break;
        box->structureLayerWeight = layer->Weight;
        // LayoutFromScreen recognises layer 0 by this key and counts its weight twice.
        box->structureLayerKey = index;
        box->sceneObject().name = "LayerBox_" + layer->sceneObject().name;
        if (Plat::TextComponent* t = box->T_Name.get()) t->text(topic);
        if (Plat::TextComponent* t = box->T_Desc.get()) t->text(desc);
        PlanetStructure_UILineBox* line = AddLineBox();
        // The text box stays even without a line box. The two lists then differ in length, and
        // LayoutFromScreen leaves the line heights alone.
        if (line == nullptr) continue;
        line->sceneObject().name = "LineBox_" + layer->sceneObject().name;
        line->SetFirst(e == 0);
        // A first height by weight, replaced by LayoutFromScreen as soon as it runs with paired
        // lists. Layer 0 counts double because the column runs past the centre and shows it on
        // both sides.
        if (auto* element = line->sceneObject().GetComponent<Plat::LayoutElement>())
            element->flexibleHeight(index == 0 ? layer->Weight * 2.0f : layer->Weight);
    }
}

// Tests the rectangle of the object the list itself sits on. Points on the edge count as inside; a
// point that cannot be converted counts as outside.
bool PlanetStructure_UILayerBoxList::IsPointerOver(const Plat::Vector2& screenPoint) const
{
    const auto* rect = sceneObject().GetComponent<Plat::RectTransform>();
    if (rect == nullptr) return false;
    Plat::Vector2 local;
    if (!rect->ScreenPointToLocal(screenPoint, local)) return false;
    const Plat::CanvasRect& r = rect->rect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void PlanetStructure_UILayerBoxList::LateUpdate()
{
    SC_PlanetStructure_Body* model = structureBody.get();
    const Plat::Camera* cam = model != nullptr ? model->camera() : nullptr;
    if (model == nullptr || cam == nullptr) return;

    const Plat::Vector2 pointer = Plat::Input::mousePosition();
    const bool pressed = Plat::Input::GetMouseButton(0);
    // True only in the frame the button goes down; a click can begin only there, and only over the
    // list.
    if (pressed && !pointerDown) {
        pointerDownPosition = pointer;
        clickPossible = IsPointerOver(pointer);
    }
    if (clickPossible) {
        // Moving further than kClickSlopPX from the press point makes it a drag, and returning
        // does not make it a click again.
        if ((pointer - pointerDownPosition).magnitude() > kClickSlopPX) {
            clickPossible = false;
        } else if (!pressed) {
            // A click on the column: it keeps the state it has (whether it
            // should hide the column is not settled).
            if (IsPointerOver(pointer)) {
                ++clicks_;
                if (Plat::RectTransform* rect = boxesParent.get())
                    rect->sceneObject().SetActive(rect->sceneObject().activeSelf());
            }
            clickPossible = false;
        }
    }
    if (!pressed) clickPossible = false;
    // Stored ahead of the return below, so that presses are still told apart when there is nothing
    // to lay out.
    pointerDown = pressed;

    // Written as a negated comparison so that NaN is refused as well as 0; layersWeight is a
    // divisor below.
    if (model->Layers.empty() || model->Layers[0].get() == nullptr || !(layersWeight > 0.0f)) return;
    const float c = model->Layers[0]->Weight;
    const Plat::Vector3 up = cam->transform().up();
    const Plat::Vector3 p = model->transform().position();
    // In the model's own space the surface lies at distance 1, and TransformPoint brings in its
    // scale. With weights 1, 2 and 3 and a scale of 12, R is 12 and r is 12 * 1/6 = 2, so the
    // column runs from the top of the body to 2 units below its centre.
    const float R = (model->transform().TransformPoint({0.0f, 1.0f, 0.0f}) - p).magnitude();
    const float r = (model->transform().TransformPoint({0.0f, c / layersWeight, 0.0f}) - p).magnitude();
    const Plat::Vector3 top = cam->WorldToScreenPoint(p + up * R);
    const Plat::Vector3 bottom = cam->WorldToScreenPoint(p - up * r);
    LayoutFromScreen({top.x, top.y}, {bottom.x, bottom.y});
}

void PlanetStructure_UILayerBoxList::LayoutFromScreen(const Plat::Vector2& topScreen, const Plat::Vector2& bottomScreen)
{
    Plat::RectTransform* rect = boxesParent.get();
    if (rect == nullptr) return;
    // The rectangle as it stands with both vertical offsets at 0, worked
    // out from the current one (so that the column is never laid out in
    // between): its height, and local points from its centre.
    Plat::Vector2 topLocal, bottomLocal;
    // If either point cannot be converted, the columns keep the layout they have.
    if (!rect->ScreenPointToLocal(topScreen, topLocal) || !rect->ScreenPointToLocal(bottomScreen, bottomLocal)) return;
    const float oldBottom = rect->offsetMin().y;
    const float oldTop = rect->offsetMax().y;
    const float pivotY = rect->pivot().y;
    // Offsets of 40 at the bottom and -60 at the top with a current height of 500 give back 500 +
    // 60 + 40 = 600.
    const float h = rect->rect().height - oldTop + oldBottom;
    // The pivot of the zero-offset rectangle lies (offsets blended at the
    // pivot) lower or higher than the current one; centre-relative values.
    const float shift = oldBottom * (1.0f - pivotY) + oldTop * pivotY;
    // With those offsets and a pivot of 0.5 the shift is -10 and this is 0, so a point 100 above
    // the current pivot lies 90 above the centre of the zero-offset rectangle.
    const float centreFromPivot = (0.5f - pivotY) * h;
    topLocal.y += shift - centreFromPivot;
    bottomLocal.y += shift - centreFromPivot;
    float need = 0.0f;
    for (const Plat::Ref<PlanetStructure_UILayerBox>& box : boxesList)
        if (box.get() != nullptr) need += MinHeightOf(*box);
    // The check also keeps the unsigned size() - 1 from wrapping round on an empty list.
    if (boxesList.size() > 1)
        if (const auto* group = rect->sceneObject().GetComponent<Plat::VerticalLayoutGroup>())
            need += group->spacing() * static_cast<float>(boxesList.size() - 1);
    // Points 240 above and 260 below the centre, with h = 600, give offsets of -60 and 40 (if
    // kBottomOffsetMax allows 40), a column 500 high.
    float topOffset = topLocal.y - h / 2.0f;
    const float bottomOffset = std::min(h / 2.0f + bottomLocal.y, kBottomOffsetMax);
    // Texts that need more room push the top edge up and leave the bottom where it is: a need of
    // 530 moves the top from -60 to -30.
    if (topOffset + h - bottomOffset < need) topOffset = need - (h - bottomOffset);
    // The top does not rise above the anchors; a need of 580 would ask for 20, gets 0, and leaves
    // the column 560 high.
    topOffset = std::min(topOffset, 0.0f);
    if (rect->offsetMin().y != bottomOffset) rect->offsetMin({rect->offsetMin().x, bottomOffset});
    if (rect->offsetMax().y != topOffset) rect->offsetMax({rect->offsetMax().x, topOffset});
    // The line column spans the same height, each line box beside its
    // layer's box (both columns stand in the same vertical anchors).
    if (Plat::RectTransform* lines = lineBoxesParent.get()) {
        if (lines->offsetMin().y != bottomOffset) lines->offsetMin({lines->offsetMin().x, bottomOffset});
        if (lines->offsetMax().y != topOffset) lines->offsetMax({lines->offsetMax().x, topOffset});
    }

    // Read after the offsets are written, because the shares below refer to the new height.
    const float H = rect->rect().height;
    const float c = structureBody.get() != nullptr && !structureBody->Layers.empty() && structureBody->Layers[0].get()
                        ? structureBody->Layers[0]->Weight
                        : 0.0f;
    const float total = layersWeight + c * 0.5f;
    // Boxes and lines are matched by index, which holds only while every text box got its line
    // box.
    const bool pairedLines = lineBoxesList.size() == boxesList.size();
    for (std::size_t i = 0; i < boxesList.size(); ++i) {
        PlanetStructure_UILayerBox* box = boxesList[i].get();
        if (box == nullptr) continue;
        auto* element = box->sceneObject().GetComponent<Plat::LayoutElement>();
        if (element == nullptr) continue;
        const float k = box->structureLayerKey == 0 ? 2.0f : 1.0f;
        // No weights or no height: nothing to share, nothing divided.
        float flexible = 0.0f;
        const float minHeight = MinHeightOf(*box);
        // What the layer's band needs beyond the minimum height, as a fraction of H. With H = 650,
        // total = 6.5, weight 2, k = 1 and a minimum of 50, the band is 200 and the result 150 /
        // 650, about 0.23.
        if (total > 0.0f && H > 0.0f) flexible = (H * (box->structureLayerWeight * k / total) - minHeight) / H;
        // A text taller than its band gives a negative value; the box then stays at its minimum
        // height and takes no spare room.
        element->flexibleHeight(flexible > 0.0f ? flexible : 0.0f);
        // Its line box as tall as the box, so that the line marks the band.
        PlanetStructure_UILineBox* line = pairedLines ? lineBoxesList[i].get() : nullptr;
        if (auto* lineElement = line != nullptr ? line->sceneObject().GetComponent<Plat::LayoutElement>() : nullptr) {
            // Equal minimum and flexible heights, together with the equal offsets set above, let
            // the second layout arrive at the same bands.
            lineElement->minHeight(minHeight);
            lineElement->flexibleHeight(element->flexibleHeight());
        }
    }
}

}  // namespace CaelixControl
