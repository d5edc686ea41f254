#pragma once
// Caelix::ViewAddons::ScreenTopics::ElementTopic: one on-screen label, a text
// component on its own scene object placed in the 3D scene next to its
// target and rescaled every frame to a constant size on the screen.
//
// Frames: `targetPosition` is the target's position in the label family's
// container frame, in the view's camera-centred units (camera at the origin
// looking along +z, y up). `baseScale` is the fraction of the screen height
// one unit of text height covers. Centre labels sit on the target; top and
// bottom labels sit above or below it at the pointer's hit radius (or at the
// rim of a clearly resolved target). NaN positions fail the family's
// on-screen test, so they are never shown. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class View;
}

namespace Caelix::ViewAddons::ScreenTopics {

class ElementTopic : public Plat::Behaviour {
public:
    enum class Align : std::int32_t { Center = 0, Top = 1, Bottom = 2 };

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Plat::TextComponent> _text;
    Plat::Ref<View> view;
    float baseScale = 1.0f;
    Plat::Vector3 targetPosition;
    float targetDistance = 0.0f;
    float targetRadius = 0.0f;
    Align align = Align::Center;

    // The text component on the label's own object, found once; null when
    // there is none.
    Plat::TextComponent* text();
    // Sets the text from plain words (names from catalogues or downloads):
    // escaped so that they never act as markup. No change, no relayout.
    void SetPlainText(std::string_view plain);

    // ---- Virtual operations, in slot order --------------------------------
    virtual void UpdateTargetPosition() {}
    virtual void UpdateTargetName() {}
    virtual void UpdatePositionAndScaleFromTarget();
    virtual void UpdateScaleFromPosition();

    // The pointer's hit radius at that distance: hitScreenPercent x tan(fov/2)
    // x distance; a tenth of it while the stereo display is on.
    static float GetMinOffset(View& view, float distance);
    // The visible screen height at the position's depth (2 x tan x z; 2 x tan
    // x |position| while the stereo display is on). Without a view: 0.
    float GetTopicScaleSizeOne(const Plat::Vector3& position);

    // Text pivot for an alignment: Top puts the text's bottom edge on the
    // point, Bottom its top edge, Center its middle; always centred across.
    static void ApplyAlignToText(Plat::TextComponent& text, Align align);
    // Escapes markup: every '<' is followed by a zero-width space, so no
    // tag can form. Plain text otherwise unchanged.
    static std::string EscapeRichText(std::string_view plain);

    static void Describe(Plat::FieldList& fields);

    ~ElementTopic() override;
    // Labels of any family destroyed so far, over the whole process: while
    // it stands still, a label a family found alive is still alive.
    static std::uint64_t DestroyedCount() { return destroyedCount_; }

protected:
    // Local position for Top/Bottom with the given offset along the up or
    // down direction (turned by the head while the stereo display is on).
    Plat::Vector3 AlignDirection() const;

private:
    bool textLookedUp_ = false;
    static inline std::uint64_t destroyedCount_ = 0;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
