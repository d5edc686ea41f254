/*
 * Overrides the selected-body answers of the planet menu's link and forwards the rest to the link
 * that was installed before it. JoinSelectedBodyPanel puts the override in place and creates a
 * scene component that listens to the hub's selBody. Each change is copied into the link's own
 * holder, which the panel reads through SelectedBody. When the component is destroyed, it detaches
 * from the hub, puts the earlier link back and empties the holder.
 */
#include "control/frontend/intro/SelectedBodyJoin.h"

#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {

// The planet menu's link with the selected body added. The holder lives as
// long as the program (the panel holds it until it is disabled, whatever
// order a scene is torn down in); everything else goes to the link it was
// installed over.
class SelectedBodyMenuLink : public PlanetMenuLink {
public:
    // The link to forward to and to reinstall at teardown; JoinSelectedBodyPanel sets it before
    // the override is installed.
    PlanetMenuLink* base = nullptr;
    SolarBodyValue selected;

    PlanetMenuLink& Base() { return base ? *base : PlanetMenuLink::Current(); }

    SolarBodyValue* PlanetSystemBody() override { return Base().PlanetSystemBody(); }
    SolarBodyValue* PlanetStructureBody() override { return Base().PlanetStructureBody(); }
    bool PlanetStructureActive() override { return Base().PlanetStructureActive(); }
    void SetWidthPercent(float p) override { Base().SetWidthPercent(p); }
    SolarBody* PlanetOf(SolarBody* body) override { return Base().PlanetOf(body); }
    bool IsSun(SolarBody* body) override { return Base().IsSun(body); }
    bool HasInterior(SolarBody* body) override { return Base().HasInterior(body); }
    std::string LocalizedName(SolarBody* body) override { return Base().LocalizedName(body); }
    std::string LocalizedKind(SolarBody* body) override { return Base().LocalizedKind(body); }
    bool VenusShowsSurface() override { return Base().VenusShowsSurface(); }
    void SetVenusSurface(bool on) override { Base().SetVenusSurface(on); }
    void SetBodyPicking(bool on) override { Base().SetBodyPicking(on); }
    void HideBodyLabels() override { Base().HideBodyLabels(); }
    void ResendPlanetSystemOptions() override { Base().ResendPlanetSystemOptions(); }
    SolarBodyValue* SelectedBody() override { return &selected; }
    void SetBodyPicture(Plat::SceneObject& holder, SolarBody* body) override
    {
        // The picture hook takes a body's index, not its pointer, hence the IndexOf lookup. With
        // no hook set, the base link draws the picture instead.
        const BodyPictureHook& picture = ViewSelectPictures();
        if (!picture) return Base().SetBodyPicture(holder, body);
        picture(holder, IndexOf(body), 1.0f);
    }

    // The body's place in the scene root's list (-1: none).
    static int IndexOf(SolarBody* body)
    {
        const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
        if (!root || !body) return -1;
        // The list holds CalcOrbital components while the caller has a SolarBody, so the two are
        // matched by the scene object they share. A body on the same object as Bodies[3] gives 3;
        // empty entries are skipped.
        for (std::size_t i = 0; i < root->Bodies.size(); ++i)
            if (CalcOrbital* c = root->Bodies[i].get(); c && &c->sceneObject() == &body->sceneObject())
                return static_cast<int>(i);
        return -1;
    }
};

SelectedBodyMenuLink& LinkInstance()
{
    static SelectedBodyMenuLink link;
    return link;
}

// Mirrors the hub's selected body into the link's holder while it lives.
class SelectedBodyMirror : public Plat::Behaviour {
public:
    Plat::Ref<SelControl> sel;

    // Copies the hub's present selection; without a hub the holder becomes empty, so no old body
    // stays selected.
    void Follow()
    {
        SelControl* s = sel.get();
        LinkInstance().selected.v(s ? s->selBody.v() : Plat::Ref<SolarBody>());
    }

protected:
    void OnDestroy() override
    {
        if (SelControl* s = sel.get()) s->selBody.change -= {this, &SelectedBodyMirror::Follow};
        SelectedBodyMenuLink& link = LinkInstance();
        // The base goes back only while this link is still the current one, so a link installed
        // later by other code is not displaced.
        if (&PlanetMenuLink::Current() == &link) PlanetMenuLink::Install(link.base);
        link.selected.v(nullptr);
    }
};

}  // namespace

void JoinSelectedBodyPanel(Plat::Scene& scene)
{
    SelectedBodyMenuLink& link = LinkInstance();
    PlanetMenuLink* current = &PlanetMenuLink::Current();
    // On a repeated call the link may already be current. Taking it as its own base would make
    // every forwarded call recurse without end, so the earlier base is kept.
    if (current != &link) link.base = current;
    PlanetMenuLink::Install(&link);
    auto* mirror = scene.CreateObject("SelectedBodyJoin")->AddComponent<SelectedBodyMirror>();
    mirror->sel = Control::A ? Control::A->sel.get() : nullptr;
    if (SelControl* s = mirror->sel.get()) s->selBody.change += {mirror, &SelectedBodyMirror::Follow};
    // The change event reports only later changes, so the selection that already exists is copied
    // once here.
    mirror->Follow();
}

}  // namespace CaelixControl
