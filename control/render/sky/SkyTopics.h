#pragma once
// The labels of the Control front end's sky: the star names (StarsTopics),
// the constellation names (ConstellationTopics) and the compass points
// (NightskyTopics). They place, recolour and hide labels through
// SkyTopicList, the few operations they need of a list of world-space
// labels keyed by int, so that they run on the scene's label list
// (ScreenTopicList) through a small adapter and on a plain record list in
// tests (SkyTopicRecords).
//
// StarsTopics shows the default set (the main stars, or the keys the near
// stars hand it) plus one label for the hovered and one for the selected
// star: the selected in selColor (overColor when it is also hovered), the
// hovered in overColor, both a little below their star; when the selection
// leaves a star that has a default label, the label gets back its own colour
// and offset instead of going away. Changes are recorded when they happen
// and applied after the frame's updates.
//
// ConstellationTopics shows one label per constellation (label i belongs to
// constellation i) at its figure's direction, with the shown names (Latin or
// the user's language) and the hovered and selected constellation in their
// colours. NightskyTopics shows north, east, south and west on the horizon
// in the user's language. Main thread only.

#include "control/render/sky/StarsList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace CaelixControl {

class StarsSelection;

class SkyTopicList {
public:
    virtual ~SkyTopicList() = default;
    // A label for `key` (replacing one with that key) at a point of the
    // list's space; its own colour is the list's template colour.
    virtual void Add(int key, std::string_view text, const Plat::Vector3& localPoint) = 0;
    virtual bool Has(int key) const = 0;
    // Hides the label and gives it back.
    virtual void ClearKey(int key) = 0;
    virtual void SetText(int key, std::string_view text) = 0;
    // A text that follows the language (a localisation term).
    virtual void SetLocalizedText(int key, std::string_view term) = 0;
    virtual void SetActive(int key, bool active) = 0;
    // The colour on the label's text.
    virtual void SetColor(int key, const Plat::Color& color) = 0;
    virtual void SetMinOffset(int key, float offset) = 0;
    // Whether the list shows its labels.
    virtual bool shown() const = 0;
    virtual Plat::Color templateColor() const = 0;
};

// A SkyTopicList that only records (tests, and a scene without labels).
class SkyTopicRecords : public SkyTopicList {
public:
    struct Label {
        std::string text;
        std::string term;
        Plat::Vector3 point;
        bool active = true;
        Plat::Color color;
        float minOffset = 0.0f;
    };
    std::map<int, Label> labels;
    bool isShown = true;
    Plat::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int cleared = 0;

    void Add(int key, std::string_view text, const Plat::Vector3& point) override;
    bool Has(int key) const override { return labels.count(key) > 0; }
    void ClearKey(int key) override;
    void SetText(int key, std::string_view text) override;
    void SetLocalizedText(int key, std::string_view term) override;
    void SetActive(int key, bool active) override;
    void SetColor(int key, const Plat::Color& c) override;
    void SetMinOffset(int key, float offset) override;
    bool shown() const override { return isShown; }
    Plat::Color templateColor() const override { return color; }
};

class StarsTopics : public Plat::Behaviour {
public:
    // The offset of a hovered or selected star's label below its star.
    static constexpr float kMarkOffset = 0.03f;

    SkyTopicList* list = nullptr;
    Plat::Ref<StarsSelection> selection;
    Plat::Color selColor{0.4f, 0.9f, 1.0f, 1.0f};
    Plat::Color overColor{1.0f, 0.85f, 0.4f, 1.0f};
    std::vector<int> defKey;
    int selKey = -1;
    int overKey = -1;
    std::vector<int> defKeyBase;
    const std::vector<int>* defKeyFrom = nullptr;
    bool updateSelectionPending = false;
    bool updateDefKeys = false;

    // The main stars as the default set.
    void SetDegKeysBase();
    // A new default set (the same list object again: nothing).
    void SetDefKeys(const std::vector<int>& keys);
    void UpdateSelection() { updateSelectionPending = true; }
    // A label's own colour; on the text unless it carries the hover or
    // selection look.
    void SetTopicColor(int key, const Plat::Color& color);
    // The label step (run after the frame's updates).
    void ApplyPending();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyPending(); }

private:
    void Mark(int key, const Plat::Color& color);
    void Unmark(int key);
    std::map<int, Plat::Color> ownColor_;
};

class ConstellationTopics : public Plat::Behaviour {
public:
    SkyTopicList* list = nullptr;
    Plat::Ref<StarsSelection> selection;
    Plat::Color colorOver{1.0f, 0.85f, 0.4f, 1.0f};
    Plat::Color colorSel{0.4f, 0.9f, 1.0f, 1.0f};
    int keyOver = -1;
    int keySel = -1;

    // One label per constellation, at its figure's direction.
    void CreateTopics();
    void UpdateNames();
    void UpdateSelAndOver();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reset(int& key);
};

class NightskyTopics : public Plat::Behaviour {
public:
    SkyTopicList* list = nullptr;
    // The four compass labels, keys 0 (north) to 3 (west).
    void CreateTopics();
};

}  // namespace CaelixControl
