#pragma once
// Caelix::SKV3::UI::Screens::Components::Search::Panels::CellText: the view
// of a heading of the browse columns: the cell's text, brought up to date
// after each frame's updates (so it follows a change of language). Its
// object is named after the text while it shows a cell and "EmptyCell"
// once its view is put away. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class FieldList;
class TextComponent;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

namespace Data {
class Cell;
}

class CellText : public Plat::Behaviour {
public:
    // The text (looked up below the object when not set).
    Plat::Ref<Plat::TextComponent> topic;
    Data::Cell* data = nullptr;

    virtual void Set(Data::Cell* cell);
    virtual void UpdateData();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;
    void OnDisable() override;
};

// A heading view for scenes that want one apart from CellText: the same
// fields and steps, nothing to override (the columns made in code use
// CellText).
class CellTitle : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> topic;
    Data::Cell* data = nullptr;

    void Set(Data::Cell* cell);
    void UpdateData();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override { UpdateData(); }
    void OnDisable() override;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
