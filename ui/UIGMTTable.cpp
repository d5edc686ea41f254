/*
 * Builds the offset cells once and keeps their selection, and that of the two mode buttons, in
 * step with the clock. A click on a cell travels through its actionGMT to SetGMTManualOffset,
 * which changes the Date object; the marks are not touched there but follow on the next
 * InitAndUpdateCheck, run from LateUpdate. The Date object thus holds the choice, and the table's
 * own gmt only remembers which offset was last marked.
 */
#include "ui/UIGMTTable.h"

#include "engine/base/Date.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/format/Format.h"
#include "platform/text/TextComponent.h"

namespace Caelix::UI::GMTTable {

void CellGMT::Awake()
{
    UIButton::Awake();
    onClick.Add([this] { OnClick(); });
}

// The first part of the format serves zero and positive values, the second negative ones: 0 gives
// "+0", 5 gives "+5", -7 gives "-7". The object's name gets the same text, as in "CellGMT+5".
void CellGMT::Set(float offset)
{
    gmt = offset;
    const std::string t = Plat::Format::Custom(static_cast<double>(offset), "+0;-#");
    if (Plat::TextComponent* c = text.get()) c->text(t);
    sceneObject().name = "CellGMT" + t;
}

void CellGMT::OnClick()
{
    // Calling an empty std::function throws, so a cell without an action ignores the click.
    if (actionGMT) actionGMT(gmt);
}

// Row 0 is at the top while anchors count from the bottom, hence the 1 - ... terms. In 5 rows and
// 6 columns, r = 1 and k = 2 span x 2/6 to 3/6 and y 0.6 to 0.8.
void UIGMTTable::ApplyAnchoredPosition(int r, int k, int rows, int columns, Plat::RectTransform* rect)
{
    if (!rect || rows <= 0 || columns <= 0) return;
    const float R = static_cast<float>(rows), K = static_cast<float>(columns);
    rect->Set({k / K, 1.0f - (r + 1) / R}, {(k + 1) / K, 1.0f - r / R}, {0.0f, 0.0f}, {0.0f, 0.0f});
}

void UIGMTTable::Init()
{
    if (initDone) return;
    initDone = true;
    if (!bound_) {
        bound_ = true;
        if (UIButton* b = buttonAuto.get()) b->onClick.Add([this] { ClickGMTAuto(); });
        if (UIButton* b = buttonManual.get()) b->onClick.Add([this] { ClickGMTManual(); });
    }
    Plat::RectTransform* parent = cellsParent.get();
    // The cells need a rectangle as parent: the assigned one, else this object's own, else one
    // added here.
    if (!parent) parent = GetComponent<Plat::RectTransform>();
    if (!parent) parent = sceneObject().AddComponent<Plat::RectTransform>();
    for (int i = 0; i < 25; ++i) {
        // The maker may be unset or return null; in both cases a plain cell with a centred text is
        // built instead.
        CellGMT* c = protoformCell ? protoformCell(*parent) : nullptr;
        if (!c) {
            Plat::SceneObject* o = Plat::SceneObject::Create("CellGMT", &parent->sceneObject());
            o->AddComponent<Plat::RectTransform>();
            c = o->AddComponent<CellGMT>();
            Plat::SceneObject* t = Plat::SceneObject::Create("Text", o);
            t->AddComponent<Plat::RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
            c->text = t->AddComponent<Plat::TextComponent>();
            c->text->alignment(Plat::TextAlignment::Center);
        }
        c->Set(static_cast<float>(i - 12));
        c->actionGMT = [this](float offset) { SetGMTManualOffset(offset); };
        Plat::RectTransform* rt = c->GetComponent<Plat::RectTransform>();
        // Index i holds offset i - 12. So i = 12 (zero) is laid out as the single column of row 2,
        // i = 13 (+1) starts row 3, and i = 24 (+12) ends row 4 in column 5.
        if (i < 6)
            ApplyAnchoredPosition(0, i, 5, 6, rt);
        else if (i < 12)
            ApplyAnchoredPosition(1, i - 6, 5, 6, rt);
        else if (i == 12)
            ApplyAnchoredPosition(2, 0, 5, 1, rt);
        else if (i < 19)
            ApplyAnchoredPosition(3, i - 13, 5, 6, rt);
        else
            ApplyAnchoredPosition(4, i - 19, 5, 6, rt);
        cells.emplace_back(c);
    }
}

void UIGMTTable::InitAndUpdateCheck()
{
    Init();
    const Date* d = date.get();
    if (!d) return;
    if (UIButton* b = buttonAuto.get()) b->sel().v(d->gmtType == Date::GMTType::Auto);
    if (UIButton* b = buttonManual.get()) b->sel().v(d->gmtType == Date::GMTType::Manual);
    const float o = d->GetGMTOffset();
    // The cells are re-marked only when the offset changes. gmt starts at -99, which no cell
    // holds, so the first pass marks them too. An offset such as 5.5 matches no cell and leaves
    // all of them unmarked.
    if (o != gmt) {
        gmt = o;
        for (auto& r : cells) {
            if (CellGMT* c = r.get()) c->sel().v(c->gmt == o);
        }
    }
}

void UIGMTTable::ClickGMTAuto()
{
    Date* d = date.get();
    if (!d) return;
    if (d->gmtType != Date::GMTType::Auto)
        d->SetGMTAuto();
    else if (onConfirm)
        onConfirm();
}

void UIGMTTable::ClickGMTManual()
{
    Date* d = date.get();
    if (!d) return;
    if (d->gmtType != Date::GMTType::Manual)
        d->SetGMTManual();
    else if (onConfirm)
        onConfirm();
}

void UIGMTTable::SetGMTManualOffset(float offset)
{
    Date* d = date.get();
    if (!d) return;
    // In automatic mode a tap switches to manual even if the offset is equal; only a tap on the
    // manual offset already in force confirms.
    if (d->gmtType != Date::GMTType::Manual || offset != d->GetGMTOffset())
        d->SetGMTManual(offset);
    else if (onConfirm)
        onConfirm();
}

}  // namespace Caelix::UI::GMTTable
