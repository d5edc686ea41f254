/*
 * Builds a row of year cells and rewrites them when the local year changes. LateUpdate leads
 * through InitAndUpdateCheck to Init, which works once, and to UpdateCells. A click goes from the
 * cell through actionDeltaYears to SetYearsDelta, which changes only the clock; the cells follow
 * in a later check.
 */
#include "ui/UIYearsList.h"

#include "engine/base/Date.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/format/Format.h"
#include "platform/text/TextComponent.h"

namespace Caelix::UI::YearsList {

void CellYear::Awake()
{
    UIButton::Awake();
    onClick.Add([this] { OnClick(); });
}

void CellYear::Set(int y, int delta)
{
    year = y;
    deltaYears = delta;
    const std::string digits = Plat::Format::Int(y);
    // The tag gives the digits one width, so the text does not shift as they change.
    if (Plat::TextComponent* t = text.get()) t->text("<mspace=1.5em>" + digits + "</mspace>");
    sel().v(delta == 0);
    sceneObject().name = "CellYear" + digits;
}

void CellYear::OnClick()
{
    if (actionDeltaYears) actionDeltaYears(deltaYears);
}

void UIYearsList::Init()
{
    if (inidDone) return;
    inidDone = true;
    Plat::RectTransform* own = GetComponent<Plat::RectTransform>();
    if (!own) own = sceneObject().AddComponent<Plat::RectTransform>();
    for (int i = 0; i < 5; ++i) {
        // A maker that returns null also leads to a plain cell, whose anchors take a fifth of the
        // row: cell 1 spans 0.2 to 0.4.
        CellYear* c = protoformCell ? protoformCell(*own) : nullptr;
        if (!c) {
            Plat::SceneObject* o = Plat::SceneObject::Create("CellYear", &own->sceneObject());
            o->AddComponent<Plat::RectTransform>()->Set({i / 5.0f, 0.0f}, {(i + 1) / 5.0f, 1.0f}, {0, 0}, {0, 0});
            c = o->AddComponent<CellYear>();
            Plat::SceneObject* t = Plat::SceneObject::Create("Text", o);
            t->AddComponent<Plat::RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
            c->text = t->AddComponent<Plat::TextComponent>();
            c->text->alignment(Plat::TextAlignment::Center);
        }
        c->actionDeltaYears = [this](int years) { SetYearsDelta(years); };
        cells.emplace_back(c);
    }
    // Marks that no year is shown yet, so the first check with a date fills the cells.
    year = 0;
}

void UIYearsList::InitAndUpdateCheck()
{
    Init();
    const Date* d = date.get();
    if (d && d->dateLocal.Year() != year) UpdateCells();
}

void UIYearsList::UpdateCells()
{
    const Date* d = date.get();
    if (!d) return;
    year = d->dateLocal.Year();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        // For 2024 the cells get 2022 to 2026 with deltas -2 to 2, and the middle one, with delta
        // 0, shows as selected.
        if (CellYear* c = cells[i].get()) c->Set(year - 2 + i, i - 2);
    }
}

void UIYearsList::SetYearsDelta(int years)
{
    // A click on the middle cell must not pause the clock.
    if (years == 0) return;
    Date* d = date.get();
    if (!d) return;
    if (d->playType != Date::PlayType::Pause) d->Pause();
    d->SetDate(d->date.AddYears(years));
}

}  // namespace Caelix::UI::YearsList
