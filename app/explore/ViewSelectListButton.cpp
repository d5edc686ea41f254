/*
 * Builds a list cell from two tap areas and keeps its captions and pictures current. BuildContent
 * makes the parts once; the setters then switch on what one side needs and mark the captions as
 * stale, so several setter calls cost a single rewrite in the next LateUpdate. The setters do not
 * switch off what an earlier use turned on, so a reused cell has to go through Clear first.
 * LateUpdate also carries each render's texture over to the canvas image that displays it.
 */
#include "app/explore/ViewSelectListButton.h"

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "render/BodySnapshot.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {

namespace Kit = Caelix::UI::Kit;
using Caelix::UI::UIButton;

namespace {

// A tap area: transparent until hovered; accented while it marks the
// selection.
UIButton* TapArea(Plat::RectTransform& parent, std::string name)
{
    // The panel has zero opacity, and the same object carries the button and is its tinted stat
    // object, so hover and selection colour the tap area itself.
    Plat::RectTransform* rt = Kit::Panel(parent, std::move(name), Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    UIButton* b = rt->sceneObject().AddComponent<UIButton>();
    UIButton::StatObject stat;
    stat.statObject = &rt->sceneObject();
    stat.statType = UIButton::StatType::OverThenSel;
    stat.colorBase = Plat::Color{0.0f, 0.0f, 0.0f, 0.0f};
    stat.colorStat2 = Kit::ButtonOver();
    stat.colorStat1 = Plat::Color{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.28f};
    b->statObjects.push_back(stat);
    return b;
}

// A picture of a body filling `parent` above its caption band.
Caelix::UI::RenderBodyImage* Picture(Plat::RectTransform& parent, Plat::Ref<Plat::RawImage>& image, float bottom)
{
    // A square box in the space above the caption, the picture filling it.
    Plat::RectTransform* box = Kit::Rect(parent, "RenderBox");
    // The box starts at the fraction `bottom`: 0.18 leaves the upper 82 percent of the main area
    // to the picture, 0.3 the upper 70 percent of the companion.
    box->Set({0.0f, bottom}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Plat::RectTransform* rt = Kit::Rect(*box, "Render");
    auto* square = rt->sceneObject().AddComponent<Plat::AspectRatioFitter>();
    // Gives the largest centred square that fits: a box of 200 by 120 holds a picture of 120 by
    // 120.
    square->aspectMode(Plat::AspectRatioFitter::AspectMode::FitInParent);
    square->aspectRatio(1.0f);
    Plat::RawImage* raw = rt->sceneObject().AddComponent<Plat::RawImage>();
    // The picture takes no pointer hits, so a tap on it goes to the tap area behind.
    raw->raycastTarget(false);
    // Handed back separately from the render, because LateUpdate needs both to join texture and
    // image.
    image = raw;
    auto* render = rt->sceneObject().AddComponent<Caelix::UI::RenderBodyImage>();
    render->fit = Caelix::UI::RenderBodyImage::FitMaskType::Contain;
    render->resolution = 256;
    // Saturn and Uranus are framed to their rings' outer edge, so the rings
    // show whole in the square picture (other bodies are framed as before).
    render->scaleToMaxRings = 1.0f;
    return render;
}

// Makes an empty caption along the parent's bottom edge, full width and with a fixed height,
// unlike the pictures, which scale with the cell.
Plat::TextComponent* Caption(Plat::RectTransform& parent, float height, float size)
{
    Plat::TextComponent* t = Kit::Label(parent, "Topic", "", size, Plat::TextAlignment::Center);
    auto* rt = t->sceneObject().GetComponent<Plat::RectTransform>();
    rt->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, height});
    return t;
}

// Makes a large glyph in the place of a picture; the lower fifth of the parent stays free for the
// caption.
Plat::SceneObject* Arrow(Plat::RectTransform& parent, std::string name, std::string_view glyph)
{
    Plat::TextComponent* t = Kit::Label(parent, std::move(name), glyph, Kit::Title * 1.6f, Plat::TextAlignment::Center);
    auto* rt = t->sceneObject().GetComponent<Plat::RectTransform>();
    rt->Set({0.0f, 0.2f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return &t->sceneObject();
}

// Accepts null, so the setters and Clear also work on a cell whose content has not been built.
void SetActive(Plat::Component* c, bool on)
{
    if (c) c->sceneObject().SetActive(on);
}

}  // namespace

void Button::BuildContent()
{
    if (built_) return;
    built_ = true;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Step, Kit::Step}, {-Kit::Step, -Kit::Step});

    UIButton* main = TapArea(*root, "ButtonMain");
    auto* mainRect = main->sceneObject().GetComponent<Plat::RectTransform>();
    renderMain = Picture(*mainRect, imageMain_, 0.18f);
    topicMain = Caption(*mainRect, 40.0f, Kit::Body);
    arrowMainUp = Arrow(*mainRect, "ArrowMainUp", "\u25B2");
    buttonMain = main;

    // The companion: the lower right third of the cell, above the main area.
    UIButton* sub = TapArea(*root, "ButtonSub");
    auto* subRect = sub->sceneObject().GetComponent<Plat::RectTransform>();
    // The companion takes 32 percent of the width (0.68 to 1) and 40 percent of the height (0.12
    // to 0.52), and its own caption fits inside that.
    subRect->Set({0.68f, 0.12f}, {1.0f, 0.52f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    renderSub = Picture(*subRect, imageSub_, 0.3f);
    topicSub = Caption(*subRect, 28.0f, Kit::Caption);
    arrowSubDown = Arrow(*subRect, "ArrowSubDown", "\u25BC");
    buttonSub = sub;

    // The handlers look up onClickMain and onClickSub at the moment of the tap, so the owner may
    // set or replace them after the build; an empty one is ignored.
    main->onClick.Add([this] {
        if (onClickMain) onClickMain(*this);
    });
    sub->onClick.Add([this] {
        if (onClickSub) onClickSub(*this);
    });
    // A new cell starts in the same blank, hidden state as a reused one.
    Clear();
}

// Shows a body on the main side. A given term becomes the caption; without one the target's own
// name is used.
void Button::SetTargetMain(const Element::Target& target, float scale, std::optional<std::string> localizedPath)
{
    targetMain.CopyFrom(target);
    if (renderMain) {
        renderMain->target.CopyFrom(target);
        renderMain->scale = scale;
    }
    SetActive(buttonMain.get(), true);
    SetActive(renderMain.get(), true);
    localizedPathMain = std::move(localizedPath);
    // The text is not made here; the flag has the next LateUpdate do it.
    languageMade_ = false;
}

void Button::SetTargetSub(const Element::Target& target, float scale, std::optional<std::string> localizedPath)
{
    targetSub.CopyFrom(target);
    if (renderSub) {
        renderSub->target.CopyFrom(target);
        renderSub->scale = scale;
    }
    SetActive(buttonSub.get(), true);
    SetActive(renderSub.get(), true);
    localizedPathSub = std::move(localizedPath);
    languageMade_ = false;
}

// Sets no target. After Clear targetMain is therefore empty, which is how
// PlanetsList::ButtonClickMain tells the way back up from a body.
void Button::SetMainArrowUp(std::string localizedPath)
{
    SetActive(buttonMain.get(), true);
    if (arrowMainUp) arrowMainUp->SetActive(true);
    localizedPathMain = std::move(localizedPath);
    languageMade_ = false;
}

// Leaves targetSub empty as well; the list decides from the main target's moons what a tap on this
// side does.
void Button::SetSubArrowDown(std::string localizedPath)
{
    SetActive(buttonSub.get(), true);
    if (arrowSubDown) arrowSubDown->SetActive(true);
    localizedPathSub = std::move(localizedPath);
    languageMade_ = false;
}

// Returns the cell to blank so that it can be used again: no targets, no marks, no caption terms,
// and both tap areas hidden.
void Button::Clear()
{
    targetMain.ClearElement();
    targetSub.ClearElement();
    for (Caelix::UI::RenderBodyImage* r : {renderMain.get(), renderSub.get()}) {
        if (!r) continue;
        r->target.ClearElement();
        r->sceneObject().SetActive(false);
    }
    for (UIButton* b : {buttonMain.get(), buttonSub.get()}) {
        if (!b) continue;
        // Drops the mark, so the next body in this cell does not appear selected.
        b->sel().v(false);
        b->sceneObject().SetActive(false);
    }
    SetActive(topicMain.get(), false);
    SetActive(topicSub.get(), false);
    if (arrowMainUp) arrowMainUp->SetActive(false);
    if (arrowSubDown) arrowSubDown->SetActive(false);
    localizedPathMain.reset();
    localizedPathSub.reset();
    localizedLang.clear();
    languageMade_ = false;
}

void Button::UpdateSel(const Element::Target& sel)
{
    // An arrow's side has an empty target. Without the first test it could equal an empty
    // selection and be marked.
    if (buttonMain) buttonMain->sel().v(targetMain.IsNonEmpty() && targetMain == sel);
    if (buttonSub) buttonSub->sel().v(targetSub.IsNonEmpty() && targetSub == sel);
}

std::string Button::GetTopicFromTarget(const Element::Target& target)
{
    // A group's member is named by its group (the Sun of the star group by
    // its term; its body alone knows only its id).
    if (target.GetTypeValue() == Element::Target::Type::Group)
        if (ElementGroup* group = target.GetElementGroup()) {
            // A group without a name for this member does not end the search; the body's own name
            // is tried next.
            std::string name = group->GetKeyChildName(target.GetElementGroupKey());
            if (!name.empty()) return name;
        }
    if (Element* e = target.GetElementOrCreatedGroupKeyElement())
        if (Body* body = e->body()) return body->GetLocalizedName();
    return {};
}

void Button::UpdateLanguage()
{
    localizedLang = Plat::Localization::Instance().CurrentLanguageCode();
    languageMade_ = true;
    const auto fill = [](Plat::TextComponent* topic, const std::optional<std::string>& path,
                         const Element::Target& target) {
        if (!topic) return;
        std::string text = path ? Plat::Localization::Instance().GetTranslation(*path) : GetTopicFromTarget(target);
        // Emptiness is read before the text is moved away on the next line; an empty caption is
        // hidden.
        topic->sceneObject().SetActive(!text.empty());
        topic->text(std::move(text));
    };
    fill(topicMain.get(), localizedPathMain, targetMain);
    fill(topicSub.get(), localizedPathSub, targetSub);
}

void Button::LateUpdate()
{
    // Runs when a setter or Clear made the captions stale, or when the language code differs from
    // the one they were made in.
    if (!languageMade_ || Plat::Localization::Instance().CurrentLanguageCode() != localizedLang) UpdateLanguage();
    // The pictures: each canvas image shows its render's texture.
    const auto show = [](Caelix::UI::RenderBodyImage* render, Plat::RawImage* image) {
        if (!render || !image || !render->sceneObject().activeInHierarchy()) return;
        // The render is told the laid-out size of its rect on each pass, so it follows changes of
        // the layout.
        if (Plat::RectTransform* rt = render->GetComponent<Plat::RectTransform>())
            render->rectSize = {rt->rect().width, rt->rect().height};
        // While there is no texture to show the handle stays empty, and the image is drawn with
        // zero opacity.
        Plat::TextureHandle handle;
        if (render->imageEnabled && render->shownTexture) handle = render->shownTexture->handle();
        image->texture(handle);
        image->color(handle ? Plat::Color::white : Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
        // A comet's glow is added to the button, as on the selection card.
        image->blend(render->shownAdditive ? Plat::CanvasBlend::Additive : Plat::CanvasBlend::Alpha);
    };
    show(renderMain.get(), imageMain_.get());
    show(renderSub.get(), imageSub_.get());
}

void Button::Describe(Plat::FieldList& f)
{
    f.Add("buttonMain", &Button::buttonMain);
    f.Add("buttonSub", &Button::buttonSub);
    f.Add("topicMain", &Button::topicMain);
    f.Add("topicSub", &Button::topicSub);
    f.Add("renderMain", &Button::renderMain);
    f.Add("renderSub", &Button::renderSub);
    f.Add("arrowMainUp", &Button::arrowMainUp);
    f.Add("arrowSubDown", &Button::arrowSubDown);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
