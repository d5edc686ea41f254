#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class RectTransform;
class TextComponent;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

// The loading text any part of the Control front end can hold on screen
// while it works. Each owner (any object, by address) holds it until it
// hides; the panel's object is active exactly while someone holds it. The
// owner that joined last decides the text (a localisation term, else a
// literal text) and its place (centred, or low on the screen); an owner
// showing again changes nothing. While enabled the text follows language
// changes. Main thread only.
class UILoadingTopic : public Plat::Behaviour {
public:
    enum class PositionType : int { Center = 0, OnBottom = 1 };
    static constexpr const char* DefaultTerm = "ui/common/loading";

    Plat::Ref<Plat::TextComponent> topic;
    Plat::Ref<Plat::SceneObject> image;
    std::vector<const void*> objs;
    std::string pathLocalized;
    std::string textManual;
    PositionType positionType = PositionType::Center;

    void Show(const void* owner, PositionType position);
    void ShowLocalized(const void* owner, const std::string& term, PositionType position);
    void ShowManual(const void* owner, const std::string& text, PositionType position);
    void Show(const void* owner, const std::string& text, const std::string& term, PositionType position);
    void Hide(const void* owner);

    // The text shown now: the term's translation, else the literal text.
    std::string CurrentText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateVisibility();
    void UpdateText();
};

// The loading text of a Control canvas: a full-canvas object that catches no
// pointer, with its label, hidden until someone holds it. Built last on the
// canvas so that it draws above the screens.
UILoadingTopic* BuildLoadingTopic(Plat::RectTransform& canvas);

}  // namespace CaelixControl
