#pragma once
// The pointer event interfaces of the canvas's event system. A component
// takes part in an event by deriving from the interface as well as from
// its component base:
//
//   class UIButton : public Plat::Behaviour, public Plat::IPointerClickHandler {
//       void OnPointerClick(Plat::PointerEventData& e) override;
//   };
//
// Only active and enabled components receive events. Which object an event
// goes to is in EventSystem.h.

#include "platform/canvas/PointerEventData.h"

namespace Plat {

class IPointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;

protected:
    ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;

protected:
    ~IPointerExitHandler() = default;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;

protected:
    ~IEndDragHandler() = default;
};

// Selection (EventSystem::SetSelected): the object that takes the keyboard.
class ISelectHandler {
public:
    virtual void OnSelect() = 0;

protected:
    ~ISelectHandler() = default;
};

class IDeselectHandler {
public:
    virtual void OnDeselect() = 0;

protected:
    ~IDeselectHandler() = default;
};

class IScrollHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;

protected:
    ~IScrollHandler() = default;
};

}  // namespace Plat
