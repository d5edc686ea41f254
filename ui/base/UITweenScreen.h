#pragma once
// Caelix::UI::UITweenScreen: a screen that opens and closes every opener
// below it (its own object's and those of its active descendants) at once,
// with a four-state status: Closed -TweenOpen-> Opening -all openers
// finished-> Opened -TweenClose-> Closing -> Closed (its object then
// deactivated). A screen without openers switches at once. Reversing mid-way
// turns the openers from where they stand; TweenFinish jumps to the end.
// Objects in pairObjectsActiveWithFinalStatus are active exactly while the
// screen heads for or is open. The status advances after each frame's
// updates; subclasses extending that step call the base first.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/base/UITweenOpener.h"

#include <optional>
#include <vector>

namespace Plat {
class SceneObject;
}

namespace Caelix::UI {

class UITweenScreen : public Plat::Behaviour {
public:
    enum class TweenStatus { Opening = 0, Closing = 1, Opened = 2, Closed = 3 };
    enum class FinalStatus { Opened = 0, Closed = 1 };

    std::vector<Plat::Ref<Plat::SceneObject>> pairObjectsActiveWithFinalStatus;
    // The openers found below the screen (fetched on open and close).
    std::optional<std::vector<Plat::Ref<UITweenOpener>>> tweenOpeners;

    virtual void InitTweenScreen();
    virtual TweenStatus tweenStatus() const { return tweenStatus_; }
    virtual FinalStatus finalStatus() const;
    virtual void TweenOpen();
    virtual void TweenClose();
    virtual void TweenFinish();
    virtual void UpdateTweenStatus();
    virtual float GetTweenOpenedPercent();
    virtual float GetTweenOpenedPercentLinear();

protected:
    void LateUpdate() override;

private:
    void CollectOpeners();
    float MeanOf(bool linear);

    TweenStatus tweenStatus_ = TweenStatus::Opening;
};

}  // namespace Caelix::UI
