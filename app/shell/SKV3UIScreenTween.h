#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreenTween: a standalone screen
// component with its own four-state open and close logic (Closed ->
// Opening -> Opened -> Closing -> Closed) and a separate final status (the
// state it heads for). It opens and closes the tween openers on its object
// and its active children; without openers it switches at once. Objects in
// pairObjectsActiveWithFinalStatus are active exactly while the final status
// is Opened. The status advances after each frame's updates. Not managed by
// the screen manager. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <optional>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix::UI {
class UITweenOpener;
}

namespace Caelix::SKV3::UI::Screens {

class SKV3UIScreenTween : public Plat::Behaviour {
public:
    enum class TweenStatus { Opening = 0, Closing = 1, Opened = 2, Closed = 3 };
    enum class FinalStatus { Opened = 0, Closed = 1 };

    std::vector<Plat::Ref<Plat::SceneObject>> pairObjectsActiveWithFinalStatus;
    // The openers found below the screen (cached by open and close).
    std::optional<std::vector<Caelix::UI::UITweenOpener*>> tweenOpeners;

    // Deactivates the object; both statuses Closed.
    virtual void InitScreenTween();
    virtual TweenStatus tweenStatus() const { return _tweenStatus; }
    virtual FinalStatus finalStatus() const { return _finalStatus; }
    virtual void TweenOpen();
    virtual void TweenClose();
    // Jumps from Opening or Closing to the end state, openers included.
    virtual void TweenFinish();
    virtual void UpdateTweenStatus();
    // 1 open, 0 closed; while moving the openers' mean (1 without openers).
    virtual float GetTweenOpenedPercent();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    void CollectOpeners();
    void UpdatePairedObjects();

    TweenStatus _tweenStatus = TweenStatus::Opening;
    FinalStatus _finalStatus = FinalStatus::Opened;
};

}  // namespace Caelix::SKV3::UI::Screens
