#pragma once
// Caelix::SKV3::UI::Screens::Components::MessierSelectList::MessierList: the
// grid of the 110 Messier objects in the view selection screen, a recycled
// scroll list of rows of `colCount` buttons (this component is its data
// source); Messier number n is entry n - 1 of the view's Messier list.
// The buttons show the objects' pictures from the sky's picture package.
// Tapping an object selects it and turns the camera to it, then goes back
// one screen. The list scrolls to the selected object when it opens and
// marks it; two buttons scroll it while held. Main thread only.

#include "app/explore/MessierSelectListPictures.h"
#include "engine/Element.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix {
class View;
}

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3 {
class SKV3Engine;
}

namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList {

class MessierListButton;

class MessierList : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    static constexpr float ScrollButtonSpeed = 50.0f;

    Plat::Ref<SKV3Engine> engine;
    Plat::Ref<Plat::RecycledScrollList> scrollList;
    Plat::Ref<Caelix::UI::UIButton> scrollButtonUp;
    Plat::Ref<Caelix::UI::UIButton> scrollButtonDown;
    int colCount = 3;
    float rowHeight = 80.0f;
    int pendingJumpToMessierID = -1;
    int messierIDSel = -1;
    bool initDone = false;
    // The picture package, relative to the packed data.
    std::string picturesPackage = "DSO/messier_pictures.bundle";

    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

    void Init();
    // A target naming a Messier object becomes the pending jump.
    void SelectMessierFromTarget(const Element::Target* target);
    // The Messier number of the selected element's deep-sky object; -1.
    int GetSelectedMessierObjectID() const;
    // The Messier number of a target's deep-sky object; -1.
    int MessierIDOf(const Element::Target& target) const;
    void ButtonAction(MessierListButton& button);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    View* view() const;
    MessierPictures pictures_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::MessierSelectList
