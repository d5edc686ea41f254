#pragma once
// Caelix::View: the one view of the scene.
//
// Minimal form: the members the element tree reads during the attach walk,
// the searches and the finalize steps (the view target, the camera tests, the
// per-frame lists and the catalogue of elements). The update loop, the groups,
// the events and the camera controls come with the full class.

#include "engine/Element.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

#include <memory>
#include <vector>

namespace Caelix {

class Engine;
class PointerEvents;

class View : public Plat::Behaviour {
public:
    class Camera;

    // Where the camera stands: its focus, its position relative to the focus
    // (metres x 10^exponent), its orientation, whether it turns with the focus,
    // and the elements that travel with the camera.
    class Target {
    public:
        Element::Target _focus;
        MSpace _position;
        Plat::Quaternion rotation = Plat::Quaternion::identity;
        bool includeFocusRotation = false;
        std::vector<Plat::Ref<Element>> childs;

        Element::Target& focus() { return _focus; }
        const Element::Target& focus() const { return _focus; }
        MSpace& position() { return _position; }
        const MSpace& position() const { return _position; }
    };

    // The scene's elements; key children and later elements join and leave
    // through AddElement and RemoveElement.
    class ElementsCategorized {
    public:
        // Every element added, in order of adding.
        std::vector<Plat::Ref<Element>> elements;

        void AddElement(Element* element)
        {
            if (element) elements.emplace_back(element);
        }
        // The lists by kind forget the element; `elements` keeps it.
        void RemoveElement(Element* element) { (void)element; }
    };

    View();
    ~View() override;

    Plat::Ref<Engine> engine;
    Plat::Ref<PointerEvents> pointerEvents;
    Target _target;
    std::unique_ptr<Camera> _camera;
    // Elements of the last update and the light emitters among them.
    std::vector<Element*> elements;
    std::vector<Element*> lightSources;
    ElementsCategorized elementsAll;

    Target& target() { return _target; }
    Camera& camera() { return *_camera; }
};

}  // namespace Caelix
