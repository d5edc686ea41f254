#pragma once
// TextDirectionFollow: a paragraph of a localisation term's text that reads
// in the current language's direction. On the text's object, it sets the
// text right to left and aligned to the right while the current language
// reads right to left (Persian, Hebrew), and left to right and aligned to
// the left otherwise; it looks again whenever the language changes. A
// centred text keeps its centre. Main thread only.

#include "platform/core/Behaviour.h"

namespace CaelixControl {

class TextDirectionFollow : public Plat::Behaviour {
public:
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace CaelixControl
