#pragma once
// The encyclopedia's panels: the parameter table of a body (one pooled row
// per parameter, backgrounds on every other row), the article of the
// encyclopedia page (an introduction, then topics with their paragraphs from
// the terms "enc_planet_basics/<body>/array<i>/...") and the interior
// article (paragraphs headed by the layer they describe, from
// "enc_planet_structure/<body>/..."). All three follow the body of the
// planet-system view (UIEncyclopediaViewBody) and rebuild when it changes;
// rows and articles also follow the language. Rows and texts are pooled:
// cleared ones are hidden, renamed and reused first in, first out; new ones
// are copied from the templates, or made by the panel's own builder when it
// has no template. Main thread only.

#include "control/widgets/encyclopedia/UIEncyclopediaBodyParameters.h"
#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Plat {
class ComponentRegistry;
class FieldList;
class RectTransform;
class SceneObject;
class ScrollRect;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

// Where the panels read the planet-system view's current body. The views
// fill the source; without one (or while it gives null) there is no body.
struct UIEncyclopediaViewBody {
    using Source = std::function<SolarBodyValue*()>;
    static Source& source();
    static SolarBodyValue* Holder();
    static SolarBody* Current();
};

class UIEncyclopediaBodyParametersRow : public Plat::Behaviour {
public:
    // Reference height of a row made by Create.
    static constexpr float Height = 48.0f;

    Plat::Ref<Plat::TextComponent> T_ParamName;
    Plat::Ref<Plat::TextComponent> T_ParamValue;
    Plat::Ref<Plat::SceneObject> bg;
    BodyParameter param;

    // A row laid out by code below `parent`: the background, the label on
    // the left and the value on the right.
    static UIEncyclopediaBodyParametersRow* Create(Plat::SceneObject& parent, std::string name = "Row");

    void SetParam(const BodyParameter& p);
    // Label and value texts of the parameter (nothing while it has none).
    void UpdateTopic();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class UIEncyclopediaBodyParametersTable : public Plat::Behaviour {
public:
    using Row = UIEncyclopediaBodyParametersRow;

    std::vector<UIEncyclopediaBodyParameters::BodyParameters> bodyParamList;
    Plat::Ref<Row> rowProtoform;
    // Where new rows go (this object when null).
    Plat::Ref<Plat::SceneObject> rowsParent;
    Plat::Ref<SolarBody> body;
    std::vector<Plat::Ref<Row>> rows;
    std::vector<Plat::Ref<Row>> rowsPool;

    // Fills bodyParamList from the fixed table (runs on the first enable
    // while the list is empty).
    void CreateParameters();
    void UpdateBody();
    void RowsClear();
    Row* AddRow(const BodyParameter& p);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    SolarBodyValue* subscribed_ = nullptr;
};

class UIEncyclopediaTexts : public Plat::Behaviour {
public:
    // Paragraphs shown at most (array0 to array50).
    static constexpr int MaxParagraphs = 51;

    Plat::Ref<Plat::TextComponent> protoformTopic;
    Plat::Ref<Plat::TextComponent> protoformText;
    std::vector<Plat::Ref<Plat::TextComponent>> topicsPool;
    std::vector<Plat::Ref<Plat::TextComponent>> textsPool;
    std::vector<Plat::Ref<Plat::TextComponent>> topics;
    std::vector<Plat::Ref<Plat::TextComponent>> texts;
    Plat::Ref<Plat::ScrollRect> scrollRect;

    void Clear();
    Plat::TextComponent* AddTopic(const std::string& text);
    Plat::TextComponent* AddText(const std::string& text);
    virtual void UpdateTextsAndLocalization();

    // Makes the vertical layout and the two templates (hidden, below this
    // object) where they are missing.
    void Build();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void ScrollToTop();
    // The body's object name in lower case; empty without a body.
    static std::string BodyKey(const SolarBody* b);

private:
    Plat::TextComponent* AddFrom(Plat::Ref<Plat::TextComponent>& proto, std::vector<Plat::Ref<Plat::TextComponent>>& pool,
                                 std::vector<Plat::Ref<Plat::TextComponent>>& shown, const char* name,
                                 const std::string& text);
    SolarBodyValue* subscribed_ = nullptr;
};

class UIStructureTexts : public UIEncyclopediaTexts {
public:
    void UpdateTextsAndLocalization() override;
};

// The first letter upper-cased when the text is longer than one letter.
std::string TopicCase(const std::string& text);

// The encyclopedia page: the parameter table above the scrolling article,
// filling `parent`. Returns the page's object ("EncyclopediaPage").
Plat::SceneObject* BuildEncyclopediaPage(Plat::RectTransform& parent);

void RegisterControlEncyclopediaComponents(Plat::ComponentRegistry& registry);

}  // namespace CaelixControl
