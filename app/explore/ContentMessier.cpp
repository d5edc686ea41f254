/*
 * Builds and fills the page of a Messier object. SetTarget stores the object and calls
 * UpdateLanguage, which writes the texts and, the first time it finds a Messier object, starts
 * loading the picture atlas. LateUpdate then polls for the atlas until it has arrived or failed,
 * and rewrites the texts when the language changes. After that, UpdatePicture merely picks the
 * cell of the shown object from one shared texture. Build must have run before the texts can
 * appear, and OnDestroy waits for the loading and frees the texture.
 */
#include "app/explore/ContentMessier.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "engine/Element.h"
#include "engine/View.h"
#include "engine/location/MetricSystem.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "sky/Constellation.h"
#include "sky/ConstellationsControl.h"
#include "sky/DSO.h"
#include "sky/StarsData.h"
#include "sky/StarsGroup.h"
#include "ui/base/UIKit.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

namespace {

// Our text engine keeps lines together by itself: the no-break tags of the
// coordinate labels would show as text.
std::string WithoutNoBreakTags(std::string text)
{
    // After an erase the search resumes at the same index, because the rest of the text has moved
    // up to it.
    for (const std::string_view tag : {std::string_view("<nobr>"), std::string_view("</nobr>")}) {
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.erase(at, tag.size());
    }
    return text;
}

// Without a MetricSystem instance the distances are shown in metric units.
bool DistanceImperial()
{
    const MetricSystem* m = MetricSystem::InstanceIfExists();
    return m && m->distance.IsImperial();
}

// The row titles, in row order.
constexpr const char* kRowTerms[] = {"enc_messier_params/type",           "enc_messier_params/constellation",
                                     "enc_messier_params/distance",       "enc_messier_params/apparentMagnitude",
                                     "enc_messier_params/rightAscension", "enc_messier_params/declination"};

}  // namespace

ContentMessier* ContentMessier::Create(Plat::RectTransform& parent, std::string name)
{
    Plat::RectTransform* rect = Caelix::UI::Kit::Rect(parent, std::move(name));
    return rect->sceneObject().AddComponent<ContentMessier>();
}

void ContentMessier::Build()
{
    // fieldMessierText is the last label created below, so once it is set the page is complete and
    // a repeated call adds no second layout or rows.
    if (fieldMessierText) return;
    using namespace Caelix::UI;
    Plat::RectTransform* rect = GetComponent<Plat::RectTransform>();
    if (!rect) rect = sceneObject().AddComponent<Plat::RectTransform>();
    auto* layout = sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    layout->spacing(Kit::Step);
    layout->padding({Kit::Margin, Kit::Margin, Kit::Step * 2.0f, Kit::Margin});
    layout->childControlHeight(true);
    layout->childForceExpandHeight(false);

    Plat::RectTransform* picture = Kit::Rect(*rect, "Picture");
    auto* pictureSize = picture->sceneObject().AddComponent<Plat::LayoutElement>();
    pictureSize->minHeight(360.0f);
    pictureSize->preferredHeight(360.0f);
    Plat::RectTransform* frame = Kit::Rect(*picture, "Image");
    frame->anchorMin({0.5f, 0.5f});
    frame->anchorMax({0.5f, 0.5f});
    frame->sizeDelta({360.0f, 360.0f});
    frame->anchoredPosition({0.0f, 0.0f});
    image = frame->sceneObject().AddComponent<Plat::RawImage>();
    // Fully transparent until UpdatePicture has both a texture and a cell for the object;
    // otherwise an empty white square would show.
    image->color(Plat::Color{1.0f, 1.0f, 1.0f, 0.0f});

    // Same order as kRowTerms: index i pairs a title with its value, so a new row has to be added
    // at the same place in both, and the counts of 6 here and in UpdateLanguage have to follow.
    Plat::Ref<Plat::TextComponent>* values[] = {
        &fieldMessierType, &fieldConstellation, &fieldDistance, &fieldApparentMagnitude, &fieldRA, &fieldDecl};
    for (int i = 0; i < 6; ++i) {
        // Skips the 19 characters of "enc_messier_params/", so the first row is named "Row_type".
        // A term with another prefix would break the name.
        Plat::RectTransform* row = Kit::Rect(*rect, std::string("Row_") + (kRowTerms[i] + 19));
        auto* size = row->sceneObject().AddComponent<Plat::LayoutElement>();
        size->minHeight(36.0f);
        size->preferredHeight(36.0f);
        Plat::RectTransform* title = Kit::Rect(*row, "Title");
        title->Set({0.0f, 0.0f}, {0.45f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        titles_.emplace_back(
            Kit::Label(*title, "Text", "", Kit::Caption, Plat::TextAlignment::Left, Kit::TextSecondary));
        Plat::RectTransform* value = Kit::Rect(*row, "Value");
        value->Set({0.45f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        *values[i] = Kit::Label(*value, "Text", "", Kit::Body, Plat::TextAlignment::Right);
        (*values[i])->richText(true);
    }
    fieldMessierText = Kit::Label(*rect, "Text", "", Kit::Body, Plat::TextAlignment::Left, Kit::TextSecondary + 0.16f);
    fieldMessierText->enableWordWrapping(true);
}

void ContentMessier::Init(SKV3UIControl* manager) { ui = manager; }

// Gives the deep-sky object of the target only if it carries Messier data, else null.
// UpdateLanguage relies on this when it uses messier() without a check of its own.
DeepSpace::DSO* ContentMessier::ShownDSO() const
{
    Element* element = target.GetElementOrCreatedGroupKeyElement();
    DeepSpace::DSO* dso = element ? element->dso() : nullptr;
    return dso && dso->messier() ? dso : nullptr;
}

View* ContentMessier::FindView() const
{
    // The view of the UI comes first; a page without a UI, engine or view looks for one from its
    // target instead.
    if (ui && ui->engine && ui->engine->view) return ui->engine->view.get();
    return target.FindViewInHierarchy(nullptr);
}

void ContentMessier::SetTarget(const Element::Target& newTarget)
{
    // An equal target returns before any text is rebuilt, so callers may set the same target
    // repeatedly at little cost.
    if (target.EqualsCountingWithCreatedGroupChild(&newTarget)) return;
    target.CopyFrom(newTarget);
    if (!ShownDSO()) Plat::Log::Error("setting target to ContentMessier which is not valid");
    localizedLang.clear();
    UpdateLanguage();
}

void ContentMessier::LateUpdate()
{
    if (localizedLang != Plat::Localization::Instance().CurrentLanguageCode()) UpdateLanguage();
    // Polls between the start of the loading and its result; once pictureReady_ is set, on success
    // or failure, this costs nothing more.
    if (pictureStarted_ && !pictureReady_) UpdatePicture();
}

void ContentMessier::UpdateLanguage()
{
    auto& l10n = Plat::Localization::Instance();
    // Recorded before the early return below, so that a page without a Messier object does not run
    // this again from LateUpdate in each frame.
    localizedLang = l10n.CurrentLanguageCode();
    for (std::size_t i = 0; i < titles_.size() && i < 6; ++i)
        if (titles_[i]) titles_[i]->text(l10n.GetTranslation(kRowTerms[i]));
    DeepSpace::DSO* dso = ShownDSO();
    if (!dso) return;
    DeepSpace::MessierObject* messier = dso->messier();
    const auto set = [](Plat::Ref<Plat::TextComponent>& field, const std::string& text) {
        if (field) field->text(text);
    };

    std::string constellation;
    // The constellation is looked up from the object's coordinates in the star group of the view.
    // With no view, star group or match the name stays empty, which also clears the name of the
    // previous object.
    if (View* view = FindView(); view && view->elementsAll.starsGroup) {
        Stars::ConstellationsData& data = view->elementsAll.starsGroup->constellations.data;
        if (const Stars::Constellation* c = data.Get(data.FindConstellationIDFromRaDe({dso->ra, dso->de})))
            constellation = c->GetCurrentName();
    }
    set(fieldConstellation, constellation);

    const bool imperial = DistanceImperial();
    // A bound of size 0 means that no range is given; the label then shows the distance of the
    // object's position instead.
    if (dso->possibleDistanceMin.size() == 0.0f || dso->possibleDistanceMax.size() == 0.0f) {
        MDist distance;
        distance.CopyFrom(dso->position());
        set(fieldDistance, distance.ToStringLabel(MDist::NameType::Shortest, imperial, true));
    } else {
        set(fieldDistance, CreateFromToDistText(dso->possibleDistanceMin, dso->possibleDistanceMax));
    }
    set(fieldMessierType, dso->GetLocalizedAdvTypeName());
    set(fieldApparentMagnitude, FormatMagnitude(dso->appMag));
    set(fieldRA, WithoutNoBreakTags(Stars::StarsData::ConvertRaToLabelsLocalizedGlyphon(dso->ra)));
    set(fieldDecl, WithoutNoBreakTags(Stars::StarsData::ConvertDeToLabelsLocalizedGlyphon(dso->de)));

    std::string text;
    // An empty translation counts as a missing one.
    if (!l10n.TryGetTranslation("enc_messier/m" + std::to_string(messier->messierID), text) || text.empty())
        text = l10n.GetTranslation("ui/common/underConstruction");
    set(fieldMessierText, text);

    // Must be set before UpdatePicture, which looks up the cell by this number. If the atlas
    // arrives later, the object shown at that time is used.
    pictureShown_ = messier->messierID;
    if (!pictureStarted_) {
        pictureStarted_ = true;
        // A failed start counts as ready with no cells: polling stops and the image stays
        // transparent.
        if (!drawing_.Start(picturesPackage)) pictureReady_ = true;  // logged; no picture
    }
    UpdatePicture();
}

void ContentMessier::UpdatePicture()
{
    // The first part runs once, when the loaded data is taken over; later calls go straight to
    // choosing the cell.
    if (!pictureReady_) {
        DeepSpace::PictureDrawing::Loaded loaded;
        if (!drawing_.TakeIfReady(loaded)) return;
        // Set before the checks, so that bad data is logged once and not tried again. cells_ and
        // texture_ then stay empty, and later calls hide the image.
        pictureReady_ = true;
        Plat::GfxDevice* device = Plat::GfxDevice::Current();
        // With exceptions turned off, malformed JSON gives a discarded value, which fails the
        // is_object test below.
        nlohmann::json list = nlohmann::json::parse(loaded.list.begin(), loaded.list.end(), nullptr, false);
        if (!loaded.ok || !device || !list.is_object()) {
            Plat::Log::Error("ContentMessier: no Messier pictures [{}]", picturesPackage);
            return;
        }
        const int cellsX = list.value("cellsX", 0), cellsY = list.value("cellsY", 0);
        // The limit of 1024 keeps cellsX * cellsY at 1,048,576 or less, well within an int. A
        // missing "quads" entry reads as null and is refused too.
        if (cellsX <= 0 || cellsY <= 0 || cellsX > 1024 || cellsY > 1024 || !list["quads"].is_array()) {
            Plat::Log::Error("ContentMessier: bad picture list [{}]", picturesPackage);
            return;
        }
        const float cw = 1.0f / static_cast<float>(cellsX), ch = 1.0f / static_cast<float>(cellsY);
        for (const nlohmann::json& q : list["quads"]) {
            if (!q.is_object() || !q.contains("cell") || !q["cell"].is_number_integer() || !q.contains("messier") ||
                !q["messier"].is_number_integer())
                continue;
            const int cell = q["cell"].get<int>();
            if (cell < 0 || cell >= cellsX * cellsY) continue;
            // Cells are numbered row by row. With 8 by 4 cells, cell 10 is column 2 of row 1,
            // giving u 0.25, v 0.25, width 0.125 and height 0.25. If a Messier number occurs
            // twice, emplace keeps the first cell.
            cells_.emplace(q["messier"].get<int>(), Plat::CanvasRect{static_cast<float>(cell % cellsX) * cw,
                                                                     static_cast<float>(cell / cellsX) * ch, cw, ch});
        }
        Plat::TextureDesc desc;
        desc.width = loaded.atlas.width;
        desc.height = loaded.atlas.height;
        desc.mipmaps = true;
        desc.filter = Plat::FilterMode::Trilinear;
        desc.wrap = Plat::TextureWrapMode::Clamp;
        texture_ = DeepSpace::PictureDrawing::MakeTexture(*device, desc, loaded.atlas);
    }
    if (!image) return;
    const auto cell = cells_.find(pictureShown_);
    // Hides the image when the object has no picture, so that the one of the previous object does
    // not remain.
    if (cell == cells_.end() || !texture_) {
        image->color(Plat::Color{1.0f, 1.0f, 1.0f, 0.0f});
        return;
    }
    image->texture(texture_);
    image->uvRect(cell->second);
    image->color(Plat::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void ContentMessier::OnDestroy()
{
    // The loading must have ended before this component and its drawing_ member go away.
    drawing_.Wait();
    if (texture_) {
        // The texture can only be destroyed through a current device; the handle is cleared either
        // way.
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->DestroyTexture(texture_);
        texture_ = {};
    }
}

// Splits both distances into number, scale and unit, so that a shared unit is written once, after
// the upper bound. If the unit or the scale differs, the lower bound keeps its own label, as its
// bare number would be misread.
std::string ContentMessier::CreateFromToDistText(const MDist& from, const MDist& to)
{
    const bool imperial = DistanceImperial();
    float fromSize = 0.0f, toSize = 0.0f;
    MDist::NumScale fromScale, toScale;
    MDist::MType fromType = MDist::MType::m, toType = MDist::MType::m;
    from.ToStringLabel(fromSize, fromScale, fromType, true, imperial, true);
    to.ToStringLabel(toSize, toScale, toType, true, imperial, true);
    const std::string upper = MDist::ToStringLabel(toSize, toScale, toType, MDist::NameType::Shortest);
    if (fromType == toType && fromScale == toScale) return MDist::NumToString(fromSize) + "-" + upper;
    return MDist::ToStringLabel(fromSize, fromScale, fromType, MDist::NameType::Shortest) + "-" + upper;
}

// Works on whole tenths: -1.46 becomes -14.6, rounds to -15 and gives "-1.5". A value such as
// -0.04 rounds to negative zero, which is not below 0, so it gives ".0" without a minus. NaN gives
// an empty text.
std::string ContentMessier::FormatMagnitude(float appMag)
{
    if (std::isnan(appMag)) return {};
    const float tenths = std::nearbyint(appMag * 10.0f);
    const long n = std::labs(static_cast<long>(tenths));
    std::string text = tenths < 0.0f ? "-" : "";
    if (n / 10 > 0) text += std::to_string(n / 10);
    return text + "." + std::to_string(n % 10);
}

void ContentMessier::Describe(Plat::FieldList& f) { f.Add("picturesPackage", &ContentMessier::picturesPackage); }

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
