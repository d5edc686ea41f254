#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// ContentMessier: the page of a Messier object in the explore menu: its
// kind, constellation, distance (a range when the catalogue gives one),
// apparent magnitude, right ascension and declination, its picture (from
// the deep-sky picture package, read once on a worker) and its descriptive
// text ("enc_messier/m<n>", else "ui/common/underConstruction"). The texts
// follow the language after each frame's updates; the page is rebuilt only
// when the target or the language changes.
//
//   auto* page = ContentMessier::Create(menuContent);
//   page->Init(ui);
//   page->SetTarget(messierTarget);
//
// Main thread only.

#include "engine/ElementTarget.h"
#include "engine/base/MDist.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/canvas/CanvasGeometry.h"
#include "platform/gfx/GfxHandles.h"
#include "sky/DSOPictures.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Plat {
class FieldList;
class RawImage;
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class View;
namespace DeepSpace {
class DSO;
class MessierObject;
}  // namespace DeepSpace
}  // namespace Caelix

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons {

class ContentMessier : public Plat::Behaviour {
public:
    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<SKV3UIControl> ui;
    Plat::Ref<Plat::TextComponent> fieldMessierType, fieldConstellation, fieldDistance, fieldApparentMagnitude, fieldRA,
        fieldDecl, fieldMessierText;
    Plat::Ref<Plat::RawImage> image;
    Element::Target target;
    std::string localizedLang;
    // The picture package, relative to the packed data.
    std::string picturesPackage = "DSO/messier_pictures.bundle";

    static ContentMessier* Create(Plat::RectTransform& parent, std::string name = "ContentMessier");
    // The rows, the picture and the text, when the page has none.
    void Build();

    void Init(SKV3UIControl* manager);
    void SetTarget(const Element::Target& newTarget);
    void UpdateLanguage();

    // "5 300-7 000 ly" for one unit and scale, else both full labels.
    static std::string CreateFromToDistText(const MDist& from, const MDist& to);
    // One decimal, halves to even, no digit before the point for a whole
    // part of 0 (6.25 -> "6.2", 0.5 -> ".5").
    static std::string FormatMagnitude(float appMag);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
    void LateUpdate() override;
    void OnDestroy() override;

private:
    DeepSpace::DSO* ShownDSO() const;
    View* FindView() const;
    // Puts the picture of the object into the image once it is there.
    void UpdatePicture();

    DeepSpace::PictureDrawing drawing_;
    bool pictureStarted_ = false;
    bool pictureReady_ = false;
    Plat::TextureHandle texture_;
    // Messier number -> the picture's cell (u, v, width, height).
    std::unordered_map<int, Plat::CanvasRect> cells_;
    int pictureShown_ = 0;
    std::vector<Plat::Ref<Plat::TextComponent>> titles_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons
