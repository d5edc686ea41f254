/*
 * Builds the selection card and keeps its picture, name and caption in step with the target it is
 * given. The layout is made once, hidden and closed; each new target then picks one picture
 * holder, one caption and the state from which the name is made. A per-frame pass switches the
 * live render on and off, carries its texture to the canvas and renews a star's name. That pass
 * works from the state left by the last accepted target, so the fields for star, body and element
 * have to change together.
 */
#include "app/explore/SceneViewSelPanel.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/explore/SceneViewKit.h"
#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/ElementGroup.h"
#include "engine/ElementKinds.h"
#include "engine/View.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/text/TextComponent.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "render/BodySnapshot.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "startup/content/Messier.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITweenOpener.h"
#include "ui/base/TermText.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteract.h"

#include <string>

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace UIKit = Caelix::UI::Kit;

namespace {
constexpr float kCardWidth = 420.0f;
constexpr float kCardHeight = 88.0f;
// Centred in a card 88 high, a picture of 72 leaves 8 above and below.
constexpr float kPicture = 72.0f;
}  // namespace

void SelPanel::Build(Plat::RectTransform& parent)
{
    // A second call keeps the first card, even when it is given another parent.
    if (rect_) return;
    // The card: a button over the whole card, the picture at its left, the
    // name and the caption beside it.
    Plat::RectTransform* card = UIKit::Rect(parent, "SelPanelCard");
    UIKit::Place(card, UIKit::Anchor::Bottom, {0.0f, 0.0f}, {kCardWidth, kCardHeight});
    rect_ = card;
    button = UIKit::Button(*card, "ButtonSelPanel", "");
    // Picture and texts are children of the button's own rectangle, so they lie on its face.
    Plat::RectTransform* face = button->GetComponent<Plat::RectTransform>();
    Plat::RectTransform* picture = UIKit::Rect(*face, "Picture");
    UIKit::Place(picture, UIKit::Anchor::Left, {UIKit::Step, 0.0f}, {kPicture, kPicture});
    {
        Plat::RectTransform* h = UIKit::Rect(*picture, "RenderBodyImage");
        renderBodyImageHolder = &h->sceneObject();
        renderBodyRaw = h->sceneObject().AddComponent<Plat::RawImage>();
        // Fully transparent until LateUpdate has a texture to show and raises the alpha to 1.
        renderBodyRaw->color({1.0f, 1.0f, 1.0f, 0.0f});
        renderBodyImage = h->sceneObject().AddComponent<Caelix::UI::RenderBodyImage>();
        renderBodyImage->rectSize = {kPicture, kPicture};
        renderBodyImage->resolution = 128;
        renderBodyImage->fit = Caelix::UI::RenderBodyImage::FitMaskType::Contain;
    }
    {
        Plat::RectTransform* h = UIKit::Rect(*picture, "GalleryImage");
        galleryImageHolder = &h->sceneObject();
        Plat::Image* image = h->sceneObject().AddComponent<Plat::Image>();
        // Left out of hit tests, so that a tap on the picture reaches the card's button.
        image->raycastTarget(false);
        image->preserveAspect(true);
        galleryImage = image;
    }
    {
        Plat::RectTransform* h = UIKit::Rect(*picture, "StarIcon");
        starIconHolder = &h->sceneObject();
    }
    {
        Plat::RectTransform* h = UIKit::Panel(*picture, "SpacecraftIcon", UIKit::Lighter(UIKit::PanelColor, 0.08f));
        spacecraftIconHolder = &h->sceneObject();
        UIKit::Label(*h, "Icon", "+", UIKit::Title, Plat::TextAlignment::Center, UIKit::TextSecondary);
    }
    // No picture shows before SetTarget has chosen one.
    for (Plat::SceneObject* o :
         {renderBodyImageHolder.get(), galleryImageHolder.get(), starIconHolder.get(), spacecraftIconHolder.get()})
        o->SetActive(false);

    Plat::RectTransform* texts = UIKit::Rect(*face, "Texts");
    // The left inset makes room for one step, the picture and a second step; the other sides are
    // inset by one step. The name takes the upper half of this area, the captions the lower.
    texts->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {kPicture + 2 * UIKit::Step, UIKit::Step}, {-UIKit::Step, -UIKit::Step});
    Plat::RectTransform* name = UIKit::Rect(*texts, "Topic");
    name->Set({0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    topic = UIKit::Label(*name, "Text", "", UIKit::Heading);
    Plat::RectTransform* sub = UIKit::Rect(*texts, "TopicSub");
    sub->Set({0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The captions lie on top of each other and start hidden; ShowCaption reveals one at a time.
    // The name passed in is also the end of the localization key, so "Explore" reads
    // "ui/selPanel/Explore", and renaming the object changes the key too.
    auto caption = [&](const char* n, const char* text) {
        Plat::TextComponent* t =
            UIKit::Label(*sub, n, text, UIKit::Caption, Plat::TextAlignment::Left, UIKit::TextSecondary);
        UIKit::Localize(t, std::string("ui/selPanel/") + n);
        t->sceneObject().SetActive(false);
        return t;
    };
    topicSub_Explore = caption("Explore", "Tap to explore");
    topicSub_Center = caption("Center", "Tap to centre");
    topicSub_LookAt = caption("LookAt", "Tap to look at");
    topicSub_SetTime = caption("SetTime", "Tap for its dates");
    topicSub_Visit = caption("Visit", "Tap to visit");
    topicSub_PlanetOrbit = caption("PlanetOrbit", "Planet orbit");

    // Opener records the card's present position as the open one, so this has to follow the Place
    // call above. The closing slide is the card's height plus a margin, downwards.
    panelOpener = Kit::Opener(card, 0.0f, -(kCardHeight + UIKit::Margin));
    // Opener leaves the card open; with no target yet, it has to start closed.
    panelOpener->ManualClose(false);
}

// Until this is called, StarsGroupOfView finds no group.
void SelPanel::Init(SKV3::UI::SKV3UIControl* manager) { ui = manager; }

// Follows the chain from interface to engine to view and gives null as soon as one link is absent,
// so callers test the result.
Stars::StarsGroup* SelPanel::StarsGroupOfView() const
{
    SKV3Engine* e = ui ? ui->engine.get() : nullptr;
    View* v = e ? e->view.get() : nullptr;
    return v ? v->elementsAll.starsGroup : nullptr;
}

void SelPanel::ShowCaption(TargetActionType type)
{
    // Stays null for None, which hides all the captions. Info and InfoAndVisit share one caption.
    Plat::TextComponent* shown = nullptr;
    switch (type) {
    case TargetActionType::Info:
    case TargetActionType::InfoAndVisit: shown = topicSub_Explore.get(); break;
    case TargetActionType::Center: shown = topicSub_Center.get(); break;
    case TargetActionType::LookAt: shown = topicSub_LookAt.get(); break;
    case TargetActionType::SetTime: shown = topicSub_SetTime.get(); break;
    case TargetActionType::Visit: shown = topicSub_Visit.get(); break;
    case TargetActionType::None: break;
    }
    for (Plat::TextComponent* t : {topicSub_Explore.get(), topicSub_Center.get(), topicSub_LookAt.get(),
                                   topicSub_SetTime.get(), topicSub_Visit.get(), topicSub_PlanetOrbit.get()})
        if (t) Kit::Show(&t->sceneObject(), t == shown);
}

// Called repeatedly with the current target. The open state and the action are worked out on each
// call, while the content below is redone only for a different target. When the target is null or
// empty, or has no action, validOpen turns false, which also stops the naming in LateUpdate.
void SelPanel::SetTarget(const Element::Target* t)
{
    validOpen = t && t->IsNonEmpty();
    if (!validOpen) return;
    targetActionType = GetTargetSelPanelActionType(ui.get(), *t);
    validOpen = targetActionType != TargetActionType::None;
    // The stored target may have been rewritten as a group and key further down, while the caller
    // still passes the element. This comparison accepts both forms, so the same star does not
    // reset the card on each pass.
    if (!validOpen || target.EqualsCountingWithCreatedGroupChild(t)) return;

    target.CopyFrom(*t);
    // Cleared first, because the branches below set these only for stars and a planet must not
    // inherit the last star's id or node.
    isStar = false;
    starID = -1;
    starHNode = nullptr;
    element = target.GetElementOrCreatedGroupKeyElement();
    body = element ? element->body() : nullptr;
    // A body created for a member of a group is stored as that group and its key. The element and
    // body were taken beforehand and stay held, so the branches below can still use them.
    if (Body* b = body.get(); b && b->keyElementGroup) target.SetElement(b->keyElementGroup.get(), b->keyElementKey);

    // All holders are hidden first, since a branch below shows at most one and leaves the others
    // alone.
    for (Plat::SceneObject* o :
         {renderBodyImageHolder.get(), galleryImageHolder.get(), starIconHolder.get(), spacecraftIconHolder.get()})
        Kit::Show(o, false);
    Caelix::UI::RenderBodyImage* image = renderBodyImage.get();
    if (Body* b = body.get()) {
        if (b->type == Body::BodyType::Star) {
            isStar = true;
            // A star in a group takes its key there, so key 42 gives 42. The sun outside a group
            // gets 0, a valid id. Another star without a group gets -1 and is named through its
            // node instead.
            starID = b->keyElementGroup ? b->keyElementKey : (b->id == "sun" ? 0 : -1);
            if (Stars::StarsGroup* g = StarsGroupOfView()) starHNode = g->genericStarSystem.FindHNode(b);
        }
        if (b->type == Body::BodyType::Spacecraft) {
            Kit::Show(spacecraftIconHolder.get(), true);
        } else if (image) {
            // The body was read from the element, so the element is set here.
            image->target.CopyFrom(element->selfTarget());
            Kit::Show(renderBodyImageHolder.get(), true);
        }
    } else if (Element* e = element.get()) {
        // An object without a Messier entry gets no picture, and its name stays empty as well.
        DeepSpace::DSO* d = e->dso();
        if (DeepSpace::MessierObject* m = d ? d->messier() : nullptr) {
            if (Plat::Image* gallery = galleryImage.get()) {
                // The loader of the Messier sheets, made on first need.
                if (!ImageLoaders::Messier::Instance)
                    Plat::SceneObject::Create("MessierImages")->AddComponent<ImageLoaders::Messier>();
                // Emptied before loading, so the previous object's picture does not remain when
                // there is no loader.
                gallery->sprite(Plat::Sprite{});
                if (ImageLoaders::Messier* loader = ImageLoaders::Messier::Instance.get())
                    loader->Load(m->messierID, gallery);
            }
            Kit::Show(galleryImageHolder.get(), true);
        }
    } else if (target.GetTypeValue() == Element::Target::Type::Group &&
               ElementKinds::StarsGroupOf(target.GetElementGroup())) {
        // A star known only by its group and key, with no element behind it. The id is the key
        // itself, and the node comes from the target's own group, not from the view's.
        isStar = true;
        starID = target.GetElementGroupKey();
        if (Stars::StarsGroup* g = ElementKinds::StarsGroupOf(target.GetElementGroup()))
            starHNode = g->genericStarSystem.FindHNode(starID);
        if (image) image->target.CopyFrom(target);
        Kit::Show(renderBodyImageHolder.get(), true);
    }
    ShowCaption(targetActionType);
    // Comes last, because the name is made from the star, body and element fields set above.
    UpdateTopicText();
}

// Runs for each new target and, for a star on a valid card, every frame. When no source gives a
// name, the text becomes empty.
void SelPanel::UpdateTopicText()
{
    Plat::TextComponent* t = topic.get();
    if (!t) return;
    std::string name;
    // The group is sought in the target, then in the body's own group, and for stars at last in
    // the view. The sun and companions outside a group need that last step.
    Stars::StarsGroup* group = ElementKinds::StarsGroupOf(target.GetElementGroup());
    if (!group && body && body->keyElementGroup) group = ElementKinds::StarsGroupOf(body->keyElementGroup.get());
    if (!group && isStar) group = StarsGroupOfView();
    if (isStar) {
        // A system's name while its stars stand close together on screen,
        // else the star's own.
        if (group && starID != -1) {
            // Only -1 means no id, so the sun's 0 is looked up here like other stars.
            name = group->stars.data.GetStarNameCombinedBasedOnDistance(starID);
        } else if (group && body) {
            // A companion: its node is found again (systems are rebuilt as
            // the view moves).
            starHNode = group->genericStarSystem.FindHNode(body.get());
            if (starHNode) name = group->genericStarSystem.GetStarNameCombinedBasedOnDistance(*starHNode);
        }
    } else if (Body* b = body.get()) {
        name = b->GetLocalizedName();
    } else if (Element* e = element.get()) {
        DeepSpace::DSO* d = e->dso();
        if (DeepSpace::MessierObject* m = d ? d->messier() : nullptr) name = m->GetLocalizedNameCombined();
    }
    // Written only on a change, as this can run every frame and the name is mostly the same.
    if (t->text() != name) t->text(name);
}

void SelPanel::LateUpdate()
{
    // The picture is rendered only while the card shows, and not during a
    // flight (the bodies' maps change resolution as they grow on screen;
    // the picture is made again on arrival).
    if (Caelix::UI::RenderBodyImage* image = renderBodyImage.get()) {
        // Looked up only while no reference is held. The engine, its view or the add-on list may
        // not exist yet, in which case the next frame tries again.
        if (!interactMove_)
            if (Engine* e = Engine::Instance())
                if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(e->view.get()))
                    interactMove_ = list->interactMove.get();
        ViewAddons::ViewAddon* move = interactMove_.get();
        // Without the add-on this is false, and the render depends on the card alone.
        const bool flying = move && move->sceneObject().activeInHierarchy() && move->enabled();
        // Any value above zero counts as shown, so the render goes on while the card is still
        // sliding.
        const bool shown = panelOpener && panelOpener->tween.vFinal() > 0.0f;
        const bool render = shown && !flying;
        if (image->enabled() != render) image->enabled(render);
    }
    // The render's texture into the canvas picture, when it changed; the
    // picture is added to the panel when the stage's material for the body
    // adds light (a comet's glow on a transparent background).
    if (Caelix::UI::RenderBodyImage* image = renderBodyImage.get(); image && renderBodyRaw) {
        renderBodyRaw->blend(image->shownAdditive ? Plat::CanvasBlend::Additive : Plat::CanvasBlend::Alpha);
        // A disabled image counts as having no texture, which hides the picture below.
        Plat::RenderTexture* shown = image->imageEnabled ? image->shownTexture.get() : nullptr;
        // Only the address is compared; shownLast_ is never dereferenced, so it may outlive the
        // texture it came from.
        if (shown != shownLast_) {
            shownLast_ = shown;
            renderBodyRaw->texture(shown ? shown->handle() : Plat::TextureHandle{});
            // Alpha drops to 0 without a texture, so no blank square is drawn.
            renderBodyRaw->color({1.0f, 1.0f, 1.0f, shown ? 1.0f : 0.0f});
        }
    }
    // A star's combined name follows the on-screen separation.
    if (isStar && validOpen) UpdateTopicText();
}

void SelPanel::Describe(Plat::FieldList& f)
{
    f.Add("panelOpener", &SelPanel::panelOpener);
    f.Add("button", &SelPanel::button);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
