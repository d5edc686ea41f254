/*
 * Decides which sky labels exist and how they look, and issues that as keyed calls on a
 * SkyTopicList. StarsTopics collects selection and key changes as flags and settles them once in
 * ApplyPending, by taking the old marks off and putting the new ones on; ConstellationTopics does
 * the same at once inside the event. Both rely on the keys they marked last to know what to
 * restore. The list pointer may be null, in which case no label is touched.
 */
#include "control/render/sky/SkyTopics.h"

#include "control/render/sky/NightskyGrid.h"
#include "control/render/sky/StarsSelection.h"

#include <algorithm>

namespace CaelixControl {

namespace {
bool Contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
// The offset of a hovered or selected constellation's label.
constexpr float kConstMarkOffset = 0.03f;
}  // namespace

// --- SkyTopicRecords ----------------------------------------------------------

void SkyTopicRecords::Add(int key, std::string_view text, const Plat::Vector3& point)
{
    // Finds or creates the entry, then resets it, so the term and offset of an earlier label with
    // this key do not linger.
    Label& l = labels[key];
    l = Label{};
    l.text = std::string(text);
    l.point = point;
    l.active = isShown;
    l.color = color;
}

void SkyTopicRecords::ClearKey(int key)
{
    // Counts labels really removed; an unknown key leaves the counter as it is.
    if (labels.erase(key) > 0) ++cleared;
}

void SkyTopicRecords::SetText(int key, std::string_view text)
{
    // Uses find rather than the index operator, here and in the setters below, so that an unknown
    // key does not create a label.
    if (auto it = labels.find(key); it != labels.end()) it->second.text = std::string(text);
}

void SkyTopicRecords::SetLocalizedText(int key, std::string_view term)
{
    if (auto it = labels.find(key); it != labels.end()) it->second.term = std::string(term);
}

void SkyTopicRecords::SetActive(int key, bool active)
{
    if (auto it = labels.find(key); it != labels.end()) it->second.active = active;
}

void SkyTopicRecords::SetColor(int key, const Plat::Color& c)
{
    if (auto it = labels.find(key); it != labels.end()) it->second.color = c;
}

void SkyTopicRecords::SetMinOffset(int key, float offset)
{
    if (auto it = labels.find(key); it != labels.end()) it->second.minOffset = offset;
}

// --- StarsTopics --------------------------------------------------------------

void StarsTopics::SetDegKeysBase()
{
    // Filled once and kept as a member, so its address stays the same and a repeated call ends at
    // the identity check in SetDefKeys.
    if (defKeyBase.empty()) defKeyBase = StarsList::StarKeysMain();
    SetDefKeys(defKeyBase);
}

void StarsTopics::SetDefKeys(const std::vector<int>& keys)
{
    // Compares addresses, not contents: the same vector with changed keys counts as nothing new.
    // The stored pointer is only compared, never read through.
    if (&keys == defKeyFrom) return;
    defKeyFrom = &keys;
    std::vector<StarInfo>& stars = StarsList::Stars();
    // Keys that left the set lose their labels (unless they carry a look).
    for (std::size_t i = defKey.size(); i-- > 0;) {
        const int k = defKey[i];
        if (Contains(keys, k)) continue;
        // A marked label stays for now. The flag raised at the end makes ApplyPending unmark it,
        // and as its key has left defKey it is cleared then, or marked anew if still hovered or
        // selected.
        if (list && k != selKey && k != overKey) list->ClearKey(k);
        ownColor_.erase(k);
        // Walking from the back means the erase shifts only entries already visited.
        defKey.erase(defKey.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int k : keys) {
        // Drops keys outside the star table and duplicates: {5, 5, -1} adds star 5 once.
        if (k < 0 || k >= static_cast<int>(stars.size()) || Contains(defKey, k)) continue;
        defKey.push_back(k);
        // A star that is hovered or selected may have a label already; it is kept with its look.
        if (list && !list->Has(k)) {
            StarInfo& s = stars[static_cast<std::size_t>(k)];
            list->Add(k, s.NameComb(), s.Pos3D);
            list->SetActive(k, list->shown());
        }
    }
    updateDefKeys = true;
}

void StarsTopics::SetTopicColor(int key, const Plat::Color& color)
{
    // Remembered even while the star is marked, so Unmark can put it on the label later.
    ownColor_[key] = color;
    if (list && key != overKey && key != selKey) list->SetColor(key, color);
}

// Undoes Mark in one of two ways: a default star's label gets back its visibility, offset and own
// colour, or the template colour if it has none; a label that existed only for the mark is
// removed.
void StarsTopics::Unmark(int key)
{
    if (key == -1 || !list) return;
    if (Contains(defKey, key)) {
        list->SetActive(key, list->shown());
        list->SetMinOffset(key, 0.0f);
        const auto own = ownColor_.find(key);
        list->SetColor(key, own != ownColor_.end() ? own->second : list->templateColor());
    } else {
        list->ClearKey(key);
    }
}

void StarsTopics::Mark(int key, const Plat::Color& color)
{
    std::vector<StarInfo>& stars = StarsList::Stars();
    if (!list || key < 0 || key >= static_cast<int>(stars.size())) return;
    if (!list->Has(key)) {
        StarInfo& s = stars[static_cast<std::size_t>(key)];
        list->Add(key, s.NameComb(), s.Pos3D);
    }
    // Shown even when the list hides its labels; Unmark returns it to the list's state.
    list->SetActive(key, true);
    list->SetMinOffset(key, kMarkOffset);
    list->SetColor(key, color);
}

// Old marks come off before new ones go on, otherwise a star that stays selected would lose its
// look. If star 7 is hovered and selected and the hover moves to 12, 7 is unmarked and marked
// again in selColor, then 12 gets overColor.
void StarsTopics::ApplyPending()
{
    if (!updateSelectionPending && !updateDefKeys) return;
    updateSelectionPending = updateDefKeys = false;
    const int oldOver = overKey;
    const int oldSel = selKey;
    overKey = selKey = -1;
    Unmark(oldOver);
    if (oldSel != oldOver) Unmark(oldSel);
    StarsSelection* s = selection.get();
    overKey = s && s->starOver.v() ? s->starOver.v()->key : -1;
    if (s && s->starSel.v()) {
        selKey = s->starSel.v()->key;
        Mark(selKey, selKey == overKey ? overColor : selColor);
    }
    if (overKey != -1 && overKey != selKey) Mark(overKey, overColor);
}

void StarsTopics::OnEnable()
{
    if (StarsSelection* s = selection.get()) {
        // Removing before adding keeps a single subscription if this runs twice.
        s->starSel.change -= {this, &StarsTopics::UpdateSelection};
        s->starOver.change -= {this, &StarsTopics::UpdateSelection};
        s->starSel.change += {this, &StarsTopics::UpdateSelection};
        s->starOver.change += {this, &StarsTopics::UpdateSelection};
    }
    // The selection may have changed while the component was disabled, so the marks are worked out
    // again.
    updateSelectionPending = true;
}

void StarsTopics::OnDisable()
{
    if (StarsSelection* s = selection.get()) {
        s->starSel.change -= {this, &StarsTopics::UpdateSelection};
        s->starOver.change -= {this, &StarsTopics::UpdateSelection};
    }
}

// --- ConstellationTopics ------------------------------------------------------

void ConstellationTopics::CreateTopics()
{
    if (!list) return;
    const std::vector<ConstellationInfo>& all = StarsList::Constellations();
    for (const ConstellationInfo& c : all) {
        // Clearing first lets a second call rebuild the labels, with current names, under the same
        // ids.
        list->ClearKey(c.id);
        list->Add(c.id, c.nameActual, c.LineStarsCenterN);
    }
}

void ConstellationTopics::UpdateNames()
{
    if (!list) return;
    for (const ConstellationInfo& c : StarsList::Constellations())
        if (list->Has(c.id)) list->SetText(c.id, c.nameActual);
}

// Takes the key by reference and sets it to -1 even without a list, so no stale mark is restored
// later.
void ConstellationTopics::Reset(int& key)
{
    if (key == -1) return;
    if (list) {
        list->SetColor(key, list->templateColor());
        list->SetActive(key, list->shown());
        list->SetMinOffset(key, 0.0f);
    }
    key = -1;
}

// Compares pointers to tell whether one constellation is both hovered and selected. It is then
// handled as the selection, in colorOver, and keyOver stays -1. With 12 hovered and 30 selected,
// keyOver is 12 and keySel is 30.
void ConstellationTopics::UpdateSelAndOver()
{
    Reset(keyOver);
    Reset(keySel);
    StarsSelection* s = selection.get();
    if (!s || !list) return;
    const ConstellationInfo* over = s->constOver.v();
    const ConstellationInfo* sel = s->constSel.v();
    if (over && over != sel) {
        keyOver = over->id;
        list->SetColor(keyOver, colorOver);
        list->SetActive(keyOver, true);
        list->SetMinOffset(keyOver, kConstMarkOffset);
    }
    if (sel) {
        keySel = sel->id;
        list->SetColor(keySel, over == sel ? colorOver : colorSel);
        list->SetActive(keySel, true);
        list->SetMinOffset(keySel, kConstMarkOffset);
    }
}

void ConstellationTopics::OnEnable()
{
    if (StarsSelection* s = selection.get()) {
        s->constOver.change -= {this, &ConstellationTopics::UpdateSelAndOver};
        s->constSel.change -= {this, &ConstellationTopics::UpdateSelAndOver};
        s->constOver.change += {this, &ConstellationTopics::UpdateSelAndOver};
        s->constSel.change += {this, &ConstellationTopics::UpdateSelAndOver};
    }
    StarsList::OnUpdateConstellationNames -= {this, &ConstellationTopics::UpdateNames};
    StarsList::OnUpdateConstellationNames += {this, &ConstellationTopics::UpdateNames};
    // Catches up on name and selection changes missed while disabled.
    UpdateNames();
    UpdateSelAndOver();
}

void ConstellationTopics::OnDisable()
{
    if (StarsSelection* s = selection.get()) {
        s->constOver.change -= {this, &ConstellationTopics::UpdateSelAndOver};
        s->constSel.change -= {this, &ConstellationTopics::UpdateSelAndOver};
    }
    // The names event belongs to StarsList, not to the selection, so it is left even when the
    // selection is gone.
    StarsList::OnUpdateConstellationNames -= {this, &ConstellationTopics::UpdateNames};
}

// --- NightskyTopics -----------------------------------------------------------

void NightskyTopics::CreateTopics()
{
    if (!list) return;
    int key = 0;
    for (const NightskyCompass::Label& l : NightskyCompass::Labels()) {
        list->ClearKey(key);
        list->Add(key, "", l.direction);
        // Comes after Add, because a term can only be set on a label that exists. The empty text
        // is a placeholder until then.
        list->SetLocalizedText(key, l.term);
        ++key;
    }
}

}  // namespace CaelixControl
