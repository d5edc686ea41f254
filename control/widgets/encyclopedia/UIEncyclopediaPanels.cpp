/*
 * Fills an encyclopedia page for the body that the view's holder currently names, with a table of
 * parameter rows above a column of article paragraphs. BuildEncyclopediaPage assembles the scene
 * objects. On enable, the table and the texts fetch the holder through UIEncyclopediaViewBody,
 * subscribe to its change event and refresh at once; on disable they unsubscribe and forget it.
 * The table rebuilds only when the body changes, since its rows reword themselves on a language
 * change, while the texts rebuild on both events. Rows and paragraphs are hidden and pooled
 * instead of destroyed, and references that have gone empty are dropped when a pool is filled or
 * drawn from.
 */
#include "control/widgets/encyclopedia/UIEncyclopediaPanels.h"

#include "control/scene/SolarBody.h"
#include "control/widgets/encyclopedia/UIReadingDirection.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/Utf8.h"
#include "ui/base/UIKit.h"

#include <cctype>
#include <charconv>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

Plat::Localization& L10n() { return Plat::Localization::Instance(); }

bool TryTerm(const std::string& term, std::string& out) { return L10n().TryGetTranslation(term, out); }

// Counts code points, not bytes, because Next moves pos past a whole UTF-8 sequence: "é" takes two
// bytes but counts as 1.
std::size_t Letters(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) Plat::Utf8::Next(text, pos);
    return n;
}

}  // namespace

// A text of one letter or none comes back unchanged, so "core" becomes "Core" while a lone "b"
// stays "b".
std::string TopicCase(const std::string& text)
{
    if (Letters(text) <= 1) return text;
    return UpperFirst(text);
}

// ---- The view's body ----------------------------------------------------------

UIEncyclopediaViewBody::Source& UIEncyclopediaViewBody::source()
{
    // A function-local static is constructed on first use, so a source can be assigned from
    // another file's start-up code without depending on initialisation order. The table and the
    // texts read the holder only in OnEnable, so a source set later reaches them at their next
    // enable.
    static Source s;
    return s;
}

SolarBodyValue* UIEncyclopediaViewBody::Holder()
{
    const Source& s = source();
    return s ? s() : nullptr;
}

// Null covers three cases alike: no source set, a source that gives no holder, and a holder with
// no body. Callers treat each as an empty page.
SolarBody* UIEncyclopediaViewBody::Current()
{
    SolarBodyValue* h = Holder();
    return h ? h->v().get() : nullptr;
}

// ---- Row ------------------------------------------------------------------------

UIEncyclopediaBodyParametersRow* UIEncyclopediaBodyParametersRow::Create(Plat::SceneObject& parent, std::string name)
{
    Plat::RectTransform* rect = Kit::Rect(parent, std::move(name));
    auto* layout = rect->sceneObject().AddComponent<Plat::LayoutElement>();
    // Minimum and preferred height are equal, so the row keeps Height under the table's layout
    // group, which controls child heights without stretching them.
    layout->minHeight(Height);
    layout->preferredHeight(Height);
    auto* row = rect->sceneObject().AddComponent<UIEncyclopediaBodyParametersRow>();
    Plat::RectTransform* shade = Kit::Panel(*rect, "Bg", Kit::Lighter(Kit::PanelColor, 0.08f));
    row->bg = &shade->sceneObject();
    Plat::RectTransform* title = Kit::Rect(*rect, "Name");
    // Name and value split the row at 55% of its width, each inset by two steps from its outer
    // edge. The value's inset is negative because it is measured from the right edge.
    title->Set({0.0f, 0.0f}, {0.55f, 1.0f}, {Kit::Step * 2.0f, 0.0f}, {0.0f, 0.0f});
    row->T_ParamName = Kit::Label(*title, "T_ParamName", "", Kit::Caption, Plat::TextAlignment::Left,
                                  Kit::TextSecondary);
    Plat::RectTransform* value = Kit::Rect(*rect, "Value");
    value->Set({0.55f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-Kit::Step * 2.0f, 0.0f});
    row->T_ParamValue = Kit::Label(*value, "T_ParamValue", "", Kit::Body, Plat::TextAlignment::Right);
    // Mass values carry markup for a bold superscript exponent, which would show as raw tags
    // without rich text.
    row->T_ParamValue->richText(true);
    row->T_ParamValue->sceneObject().AddComponent<UIReadingPlain>();
    return row;
}

// A pooled row that gets an equal parameter (same type, value and body) skips the formatting. It
// still cannot keep an outdated language, because OnEnable rewrites the labels when the row is
// shown again.
void UIEncyclopediaBodyParametersRow::SetParam(const BodyParameter& p)
{
    if (p == param) return;
    param = p;
    UpdateTopic();
}

void UIEncyclopediaBodyParametersRow::UpdateTopic()
{
    // A new row holds None until SetParam is called, so enabling it before then writes nothing.
    if (param.type == BodyParameter::Type::None) return;
    if (Plat::TextComponent* t = T_ParamName.get()) {
        t->text(param.GetLocalizedType());
        FollowReadingDirection(*t);
    }
    if (Plat::TextComponent* t = T_ParamValue.get()) {
        t->text(param.GetLocalizedValue());
        FollowReadingDirection(*t);
    }
}

void UIEncyclopediaBodyParametersRow::OnEnable()
{
    auto& ev = L10n().OnLocalizeEvent;
    // Removing the handler before adding it keeps a single subscription even if OnEnable runs
    // twice without an OnDisable between.
    ev -= {this, &UIEncyclopediaBodyParametersRow::UpdateTopic};
    ev += {this, &UIEncyclopediaBodyParametersRow::UpdateTopic};
    UpdateTopic();
}

void UIEncyclopediaBodyParametersRow::OnDisable()
{
    L10n().OnLocalizeEvent -= {this, &UIEncyclopediaBodyParametersRow::UpdateTopic};
}

void UIEncyclopediaBodyParametersRow::Describe(Plat::FieldList& f)
{
    f.Add("T_ParamName", &UIEncyclopediaBodyParametersRow::T_ParamName)
        .Add("T_ParamValue", &UIEncyclopediaBodyParametersRow::T_ParamValue)
        .Add("bg", &UIEncyclopediaBodyParametersRow::bg);
}

// ---- Table ----------------------------------------------------------------------

void UIEncyclopediaBodyParametersTable::CreateParameters()
{
    bodyParamList = UIEncyclopediaBodyParameters::CreateParamsList();
}

void UIEncyclopediaBodyParametersTable::OnEnable()
{
    // The list is built at the first enable and then kept. If no body was found and it came out
    // empty, the next enable tries again.
    if (bodyParamList.empty()) CreateParameters();
    // The source may return a different holder than last time, so the handler is first taken off
    // the old one; otherwise that holder would go on calling this table.
    if (subscribed_) subscribed_->change -= {this, &UIEncyclopediaBodyParametersTable::UpdateBody};
    subscribed_ = UIEncyclopediaViewBody::Holder();
    if (subscribed_) {
        subscribed_->change -= {this, &UIEncyclopediaBodyParametersTable::UpdateBody};
        subscribed_->change += {this, &UIEncyclopediaBodyParametersTable::UpdateBody};
    }
    UpdateBody();
}

void UIEncyclopediaBodyParametersTable::OnDisable()
{
    // The body and its rows are kept. Re-enabling with the same body therefore returns early in
    // UpdateBody and shows the rows already there.
    if (subscribed_) subscribed_->change -= {this, &UIEncyclopediaBodyParametersTable::UpdateBody};
    subscribed_ = nullptr;
}

void UIEncyclopediaBodyParametersTable::UpdateBody()
{
    SolarBody* current = UIEncyclopediaViewBody::Current();
    if (current == body.get()) return;
    // Stored before the search, so a body without a list entry leaves the table empty and is not
    // searched for again on the next change event.
    body = current;
    const UIEncyclopediaBodyParameters::BodyParameters* entry = nullptr;
    if (current) {
        for (const auto& e : bodyParamList) {
            // Bodies are matched by object identity, not by name.
            if (e.body.get() == current) {
                entry = &e;
                break;
            }
        }
    }
    RowsClear();
    if (!entry) return;
    bool shaded = true;
    for (const BodyParameter& p : entry->parameters) {
        Row* row = AddRow(p);
        // A row that could not be made does not flip the shading, so visible rows still alternate,
        // starting with a shaded one: three rows come out shaded, plain, shaded.
        if (!row) continue;
        if (Plat::SceneObject* shade = row->bg.get()) shade->SetActive(shaded);
        shaded = !shaded;
    }
}

// Hidden rows stay in the scene under their parent; only their references move to the pool, for
// AddRow to take from the front.
void UIEncyclopediaBodyParametersTable::RowsClear()
{
    for (const Plat::Ref<Row>& r : rows) {
        Row* row = r.get();
        if (!row) continue;
        row->sceneObject().SetActive(false);
        row->sceneObject().name = "RowEmpty";
        rowsPool.push_back(r);
    }
    rows.clear();
}

UIEncyclopediaBodyParametersRow* UIEncyclopediaBodyParametersTable::AddRow(const BodyParameter& p)
{
    Row* row = nullptr;
    // Pooled references that no longer give a row are discarded until a live one turns up or the
    // pool runs out. Only then is a row made, from the protoform if one is set, otherwise by
    // Row::Create.
    while (!row && !rowsPool.empty()) {
        row = rowsPool.front().get();
        rowsPool.erase(rowsPool.begin());
    }
    Plat::SceneObject* parent = rowsParent ? rowsParent.get() : &sceneObject();
    if (!row) {
        if (const Row* proto = rowProtoform.get()) {
            row = Plat::Instantiate(*proto, parent);
            if (row) row->sceneObject().transform().SetParent(&parent->transform(), false);
        } else {
            // Laid out left to right: turned with the screen it joins.
            row = Row::Create(*parent);
            if (row) UIReadingDirection::Adopt(row->sceneObject());
        }
        if (!row) {
            Plat::Log::Error("UIEncyclopediaBodyParametersTable: no row could be made on [{}]", sceneObject().name);
            return nullptr;
        }
    }
    rows.emplace_back(row);
    row->SetParam(p);
    row->sceneObject().name = "Row_" + std::string(BodyParameter::TypeName(p.type));
    // The layout group stacks by sibling order, and pooled rows keep their old places, so each row
    // moves to the end to match the parameter order. After a body with 8 rows and then one with 5,
    // the pool begins with row 6, which would otherwise appear below rows 1 to 5.
    row->sceneObject().SetAsLastSibling();
    row->sceneObject().SetActive(true);
    return row;
}

void UIEncyclopediaBodyParametersTable::Describe(Plat::FieldList& f)
{
    f.Add("rowProtoform", &UIEncyclopediaBodyParametersTable::rowProtoform)
        .Add("rowsParent", &UIEncyclopediaBodyParametersTable::rowsParent);
}

// ---- Articles -------------------------------------------------------------------

void UIEncyclopediaTexts::Build()
{
    Plat::RectTransform& rect = Kit::ArticleColumn(sceneObject());
    // Only missing templates are made, so Build can be called again and keeps templates assigned
    // beforehand.
    if (!protoformTopic) protoformTopic = Kit::ArticleTemplate(rect, "ProtoformTopic", Kit::Heading, Kit::TextPrimary);
    if (!protoformText) protoformText = Kit::ArticleTemplate(rect, "ProtoformText", Kit::Body, Kit::TextSecondary + 0.16f);
}

void UIEncyclopediaTexts::OnEnable()
{
    // The language event rebuilds the whole article instead of retexting it, because the number of
    // paragraphs depends on which terms are found.
    auto& lang = L10n().OnLocalizeEvent;
    lang -= {this, &UIEncyclopediaTexts::UpdateTextsAndLocalization};
    lang += {this, &UIEncyclopediaTexts::UpdateTextsAndLocalization};
    if (subscribed_) subscribed_->change -= {this, &UIEncyclopediaTexts::UpdateTextsAndLocalization};
    subscribed_ = UIEncyclopediaViewBody::Holder();
    if (subscribed_) {
        subscribed_->change -= {this, &UIEncyclopediaTexts::UpdateTextsAndLocalization};
        subscribed_->change += {this, &UIEncyclopediaTexts::UpdateTextsAndLocalization};
    }
    UpdateTextsAndLocalization();
}

void UIEncyclopediaTexts::OnDisable()
{
    L10n().OnLocalizeEvent -= {this, &UIEncyclopediaTexts::UpdateTextsAndLocalization};
    if (subscribed_) subscribed_->change -= {this, &UIEncyclopediaTexts::UpdateTextsAndLocalization};
    subscribed_ = nullptr;
}

void UIEncyclopediaTexts::Clear()
{
    // Topics and texts share the steps but not the pool, since they are copies of different
    // templates.
    const auto pool = [](std::vector<Plat::Ref<Plat::TextComponent>>& shown,
                         std::vector<Plat::Ref<Plat::TextComponent>>& into, const char* name) {
        for (const auto& r : shown) {
            Plat::TextComponent* t = r.get();
            if (!t) continue;
            t->sceneObject().SetActive(false);
            t->sceneObject().name = name;
            into.push_back(r);
        }
        shown.clear();
    };
    pool(topics, topicsPool, "T_Topic[Empty]");
    pool(texts, textsPool, "T_Text[Empty]");
}

Plat::TextComponent* UIEncyclopediaTexts::AddFrom(Plat::Ref<Plat::TextComponent>& proto,
                                                  std::vector<Plat::Ref<Plat::TextComponent>>& pool,
                                                  std::vector<Plat::Ref<Plat::TextComponent>>& shown,
                                                  const char* name, const std::string& text)
{
    Plat::TextComponent* t = nullptr;
    while (!t && !pool.empty()) {
        t = pool.front().get();
        pool.erase(pool.begin());
    }
    if (!t) {
        // proto refers to the member itself, so a template that Build creates is seen by the check
        // that follows.
        if (!proto) Build();
        if (proto) {
            t = Plat::Instantiate(*proto.get(), &sceneObject());
            if (t) t->sceneObject().transform().SetParent(&transform(), false);
        }
        if (!t) {
            Plat::Log::Error("UIEncyclopediaTexts: no text could be made on [{}]", sceneObject().name);
            return nullptr;
        }
    }
    shown.emplace_back(t);
    t->sceneObject().name = name;
    t->sceneObject().SetAsLastSibling();
    t->sceneObject().SetActive(true);
    t->text(text);
    FollowReadingDirection(*t);
    return t;
}

Plat::TextComponent* UIEncyclopediaTexts::AddTopic(const std::string& text)
{
    return AddFrom(protoformTopic, topicsPool, topics, "T_Topic", text);
}

Plat::TextComponent* UIEncyclopediaTexts::AddText(const std::string& text)
{
    return AddFrom(protoformText, textsPool, texts, "T_Text", text);
}

std::string UIEncyclopediaTexts::BodyKey(const SolarBody* b)
{
    if (!b) return {};
    std::string name = b->sceneObject().name;
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed. "Mercury" gives "mercury".
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void UIEncyclopediaTexts::ScrollToTop()
{
    if (Plat::ScrollRect* s = scrollRect.get()) s->verticalNormalizedPosition(1.0f);
}

void UIEncyclopediaTexts::UpdateTextsAndLocalization()
{
    // Clearing comes before the null check, so losing the body empties the article instead of
    // leaving the old one.
    Clear();
    const SolarBody* b = UIEncyclopediaViewBody::Current();
    if (!b) return;
    const std::string base0 = "enc_planet_basics/" + BodyKey(b) + "/array";
    std::string topic, text;
    for (int i = 0; i < MaxParagraphs; ++i) {
        const std::string base = base0 + std::to_string(i);
        // Numbering must have no gaps: if array2 has no topic, the article ends there even if
        // array3 exists. topic needs no clearing, since past the first paragraph the loop goes on
        // only when it was found, and the first paragraph does not use it.
        const bool hasTopic = TryTerm(base + "/topic", topic);
        // The introduction is never headed: the terms files may leave its
        // topic out, so its own paragraph term stands in for it.
        if (!hasTopic && !(i == 0 && L10n().HasTranslation(base + "/text"))) break;
        // Emptied so that a paragraph without a text term cannot repeat the previous one; it shows
        // an empty text under its topic.
        text.clear();
        TryTerm(base + "/text", text);
        if (i > 0) AddTopic(TopicCase(topic));
        AddText(text);
    }
    ScrollToTop();
}

void UIStructureTexts::UpdateTextsAndLocalization()
{
    Clear();
    const SolarBody* b = UIEncyclopediaViewBody::Current();
    if (!b) return;
    const std::string key = BodyKey(b);
    const std::string base0 = "enc_planet_structure/" + key + "/texts/array";
    std::string text, layer, topic;
    for (int i = 0; i < MaxParagraphs; ++i) {
        const std::string base = base0 + std::to_string(i);
        // Here the text term decides where the article ends, and a topic is optional for every
        // paragraph, the first included.
        if (!TryTerm(base + "/text", text)) break;
        layer.clear();
        TryTerm(base + "/layerID", layer);
        int id = 0;
        const char* end = layer.data() + layer.size();
        const auto parsed = std::from_chars(layer.data(), end, id);
        // The whole string must be a number that fits an int: "2" leads to "layers/array2/topic",
        // while "2a", " 2" or an overflowing value is refused. The paragraph is then shown without
        // a topic.
        if (!layer.empty() && parsed.ec == std::errc{} && parsed.ptr == end) {
            topic.clear();
            TryTerm("enc_planet_structure/" + key + "/layers/array" + std::to_string(id) + "/topic", topic);
            if (!topic.empty()) AddTopic(TopicCase(topic));
        }
        AddText(text);
    }
    ScrollToTop();
}

void UIEncyclopediaTexts::Describe(Plat::FieldList& f)
{
    f.Add("protoformTopic", &UIEncyclopediaTexts::protoformTopic)
        .Add("protoformText", &UIEncyclopediaTexts::protoformText)
        .Add("scrollRect", &UIEncyclopediaTexts::scrollRect);
}

// ---- The page -------------------------------------------------------------------

Plat::SceneObject* BuildEncyclopediaPage(Plat::RectTransform& parent)
{
    Plat::RectTransform* page = Kit::Rect(parent, "EncyclopediaPage");
    // The scroll view over the whole page; its content is the table, then
    // the article, stacked at their full width and their laid-out heights.
    Plat::RectTransform* scroll = Kit::Rect(*page, "Scroll");
    auto* scrollRect = scroll->sceneObject().AddComponent<Plat::ScrollRect>();
    scrollRect->horizontal = false;
    scroll->sceneObject().AddComponent<Plat::Image>()->color({0.0f, 0.0f, 0.0f, 0.0f});
    Plat::RectTransform* viewport = Kit::Rect(*scroll, "Viewport");
    viewport->sceneObject().AddComponent<Plat::RectMask>();

    Plat::RectTransform* content = Kit::Rect(*viewport, "Content");
    // Anchored to the top edge with its pivot there, so the content grows downwards. The 640 is
    // only a starting height; the size fitter replaces it with the stack's preferred height.
    content->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -640.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
    auto* stack = content->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    stack->childControlWidth(true);
    stack->childForceExpandWidth(true);
    stack->childControlHeight(true);
    stack->childForceExpandHeight(false);
    stack->spacing(Kit::Step * 2.0f);
    content->sceneObject().AddComponent<Plat::ContentSizeFitter>()->verticalFit(
        Plat::ContentSizeFitter::FitMode::PreferredSize);
    scrollRect->content = content;

    // Created before the article, because the stack places its children in sibling order.
    Plat::RectTransform* table = Kit::Rect(*content, "ParametersTable");
    auto* rowsStack = table->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    rowsStack->childControlWidth(true);
    rowsStack->childForceExpandWidth(true);
    rowsStack->childControlHeight(true);
    rowsStack->childForceExpandHeight(false);
    rowsStack->padding({Kit::Margin, Kit::Margin, Kit::Step * 2.0f, 0.0f});
    // Neither rowsParent nor rowProtoform is set here, so the rows are built by Row::Create
    // directly under this object, where the layout group above arranges them.
    table->sceneObject().AddComponent<UIEncyclopediaBodyParametersTable>();

    Plat::RectTransform* article = Kit::Rect(*content, "Article");
    auto* texts = article->sceneObject().AddComponent<UIEncyclopediaTexts>();
    texts->scrollRect = scrollRect;
    // Makes the templates up front. If the texts were already filled when the component was added,
    // AddFrom has built what it needed and this call only adds what is missing.
    texts->Build();
    return &page->sceneObject();
}

void RegisterControlEncyclopediaComponents(Plat::ComponentRegistry& r)
{
    // Each type is looked up first, so calling this function again registers nothing twice.
    if (!r.Find(typeid(UIEncyclopediaBodyParametersRow)))
        r.Register<UIEncyclopediaBodyParametersRow>("CaelixControl.UIEncyclopediaBodyParametersRow");
    if (!r.Find(typeid(UIEncyclopediaBodyParametersTable)))
        r.Register<UIEncyclopediaBodyParametersTable>("CaelixControl.UIEncyclopediaBodyParametersTable");
    if (!r.Find(typeid(UIEncyclopediaTexts))) r.Register<UIEncyclopediaTexts>("CaelixControl.UIEncyclopediaTexts");
    if (!r.Find(typeid(UIReadingPlain))) r.Register<UIReadingPlain>("CaelixControl.UIReadingPlain");
    // Takes its field list from the base class's Describe, so both article types expose the same
    // two templates and scroll view.
    if (!r.Find(typeid(UIStructureTexts)))
        r.Register<UIStructureTexts>("CaelixControl.UIStructureTexts", [](Plat::FieldList& f) {
            UIEncyclopediaTexts::Describe(f);
        });
}

}  // namespace CaelixControl
