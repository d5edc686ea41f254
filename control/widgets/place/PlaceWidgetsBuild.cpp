#include "control/widgets/place/PlaceWidgetsBuild.h"

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/place/GeoWidgets.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <string>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

constexpr float CityWidth = 296.0f;
constexpr float CityHeight = 72.0f;

// A city button: the panel colour, lighter under the pointer, the accent
// outline colour while it is the place.
template <class T>
T* CityButton(Plat::RectTransform& parent, const std::string& name)
{
    Plat::RectTransform* rect = Kit::Panel(parent, name, Kit::Lighter(Kit::PanelColor, 0.08f));
    auto* hover = rect->sceneObject().AddComponent<TechUI_ButtonHover>();
    hover->HoverColorObjects = hover->SelColorObjects = {&rect->sceneObject()};
    hover->HoverColor = {Kit::ButtonOver()};
    hover->SelColor = {Kit::ButtonDown()};
    T* b = rect->sceneObject().AddComponent<T>();
    b->T_City = Kit::Label(*rect, "T_City", "", Kit::Body, Plat::TextAlignment::Left);
    if (Plat::RectTransform* r = b->T_City->template GetComponent<Plat::RectTransform>())
        r->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Step * 2, 0.0f}, {-Kit::Step * 2, 0.0f});
    return b;
}

// A text that shows a term in the current language, again after every
// language change.
class TermText : public Plat::Behaviour {
public:
    std::string term;

    void Show()
    {
        auto* text = GetComponent<Plat::TextComponent>();
        std::string translated;
        if (text) text->text(Plat::Localization::Instance().TryGetTranslation(term, translated) ? translated : term);
    }

protected:
    void OnEnable() override
    {
        auto& language = Plat::Localization::Instance().OnLocalizeEvent;
        language -= {this, &TermText::Show};
        language += {this, &TermText::Show};
        Show();
    }
    void OnDisable() override { Plat::Localization::Instance().OnLocalizeEvent -= {this, &TermText::Show}; }
};

Plat::TextComponent* Face(Plat::RectTransform& parent, const char* name, const char* term)
{
    Plat::TextComponent* t = Kit::Label(parent, name, "", Kit::Body, Plat::TextAlignment::Left);
    if (Plat::RectTransform* r = t->GetComponent<Plat::RectTransform>())
        r->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Step * 2, 0.0f}, {-Kit::Step * 2, 0.0f});
    t->sceneObject().AddComponent<TermText>()->term = term;
    return t;
}

TechUI_ValueArrow* Arrow(Plat::RectTransform& parent, const char* name, Plat::Vector2 at, float width)
{
    Plat::RectTransform* box = Kit::Rect(parent, name);
    Kit::Place(box, Kit::Anchor::TopLeft, at, {width, Kit::Touch});
    auto* arrow = box->sceneObject().AddComponent<TechUI_ValueArrow>();
    auto side = [&](const char* n, const char* glyph, Kit::Anchor a) {
        Plat::RectTransform* r = Kit::Panel(*box, n, Kit::Lighter(Kit::PanelColor, 0.08f));
        Kit::Place(r, a, {0.0f, 0.0f}, {Kit::Touch, Kit::Touch});
        Kit::Label(*r, "Label", glyph, Kit::Caption, Plat::TextAlignment::Center);
        auto* b = r->sceneObject().AddComponent<TechUI_ButtonHover>();
        b->HoverColorObjects = {&r->sceneObject()};
        b->HoverColor = {Kit::ButtonOver()};
        return b;
    };
    arrow->ButtonLeft = side("ArrowLeft", "\u25C0", Kit::Anchor::Left);
    arrow->ButtonRight = side("ArrowRight", "\u25B6", Kit::Anchor::Right);
    Plat::RectTransform* value = Kit::Rect(*box, "Value");
    value->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Touch, 0.0f}, {-Kit::Touch, 0.0f});
    arrow->T_Value = Kit::Label(*value, "Text", "", Kit::Body, Plat::TextAlignment::Center);
    return arrow;
}

}  // namespace

UIGeoCityButtonList* BuildCityButtonList(Plat::RectTransform& parent)
{
    Plat::RectTransform* root = Kit::Rect(parent, "CityButtonList");
    const bool wasActive = root->sceneObject().activeSelf();
    root->sceneObject().SetActive(false);
    auto* grid = root->sceneObject().AddComponent<Plat::GridLayoutGroup>();
    grid->cellSize({CityWidth, CityHeight});
    grid->spacing({Kit::Step, Kit::Step});
    grid->constraint(Plat::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(3);
    auto* list = root->sceneObject().AddComponent<UIGeoCityButtonList>();

    auto* my = CityButton<UIGeoActualLocationButton>(*root, "ButtonMyLocation");
    Plat::RectTransform& myRect = *my->GetComponent<Plat::RectTransform>();
    my->T_Find = Face(myRect, "T_Find", "ui/location/findMyPlace");
    my->T_Finding = Face(myRect, "T_Finding", "ui/location/finding");
    my->T_Error = Face(myRect, "T_Error", "ui/location/notFound");
    list->buttonActualLocation = my;
    list->buttonsParent = &root->sceneObject();
    list->buttonProtoform = [](Plat::SceneObject& p) -> UIGeoCityButton* {
        return CityButton<UIGeoCityButton>(*p.GetComponent<Plat::RectTransform>(), "ButtonCity");
    };
    list->CreateDefaultCityButtons();
    root->sceneObject().SetActive(wasActive);
    return list;
}

UIGeoLatLonValueArrows* BuildLatLonArrows(Plat::RectTransform& parent)
{
    constexpr float DirWidth = 200.0f, DegWidth = 176.0f, MinWidth = 160.0f;
    Plat::RectTransform* root = Kit::Rect(parent, "LatLonArrows");
    const bool wasActive = root->sceneObject().activeSelf();
    root->sceneObject().SetActive(false);
    auto* arrows = root->sceneObject().AddComponent<UIGeoLatLonValueArrows>();
    const float rowStep = Kit::Touch + Kit::Step * 2;
    const float degX = DirWidth + Kit::Step * 2, minX = degX + DegWidth + Kit::Step * 2;
    arrows->arrowLatDir = Arrow(*root, "ArrowLatDir", {0.0f, 0.0f}, DirWidth);
    arrows->arrowLatDeg = Arrow(*root, "ArrowLatDeg", {degX, 0.0f}, DegWidth);
    arrows->arrowLatMin = Arrow(*root, "ArrowLatMin", {minX, 0.0f}, MinWidth);
    arrows->arrowLonDir = Arrow(*root, "ArrowLonDir", {0.0f, rowStep}, DirWidth);
    arrows->arrowLonDeg = Arrow(*root, "ArrowLonDeg", {degX, rowStep}, DegWidth);
    arrows->arrowLonMin = Arrow(*root, "ArrowLonMin", {minX, rowStep}, MinWidth);
    root->sceneObject().SetActive(wasActive);
    return arrows;
}

}  // namespace CaelixControl
