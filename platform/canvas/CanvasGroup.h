#pragma once
// Plat::CanvasGroup: opacity and input of a whole branch of the canvas. The
// alpha multiplies the colour alpha of every graphic and text below it
// (groups multiply down the tree unless one ignores its parents' groups);
// with interactable off the widgets below report themselves not
// interactable (CanvasGroup::Interactable); with blocksRaycasts off nothing
// below is hit by the event system's ray casts. Main thread only.

#include "platform/canvas/CanvasElement.h"

namespace Plat {

class FieldList;
class SceneObject;

class CanvasGroup : public CanvasElement {
public:
    CanvasElementKind canvasKind() const override { return CanvasElementKind::Group; }

    float alpha() const { return alpha_; }
    // Clamped to 0..1; not a number reads as 1.
    void alpha(float v);
    bool interactable() const { return interactable_; }
    void interactable(bool v) { SetField(interactable_, v); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool v) { SetField(blocksRaycasts_, v); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void ignoreParentGroups(bool v) { SetField(ignoreParentGroups_, v); }

    // Whether the groups on the object and above it leave it interactable.
    static bool Interactable(const SceneObject& object);

    static void Describe(FieldList& fields);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Plat
