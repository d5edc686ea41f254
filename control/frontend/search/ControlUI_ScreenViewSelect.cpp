/*
 * Lets the user pick a view or a body on one screen with two pages, only one of which shows at a
 * time. The first page has five big buttons that report their type and are marked from the current
 * view state. The grid page works as a small state machine: its list type and planet decide what
 * the cells hold, and a click either changes that state and refills the same cells or hands a
 * body's object name to a callback. Refilling clears the buttons first, because the setters only
 * add to what a button shows. Captions are kept as translation terms and are looked up again when
 * the language changes or a button is enabled.
 */
#include "control/frontend/search/ControlUI_ScreenViewSelect.h"

#include "control/widgets/encyclopedia/UIReadingDirection.h"

#include "control/frontend/search/SearchLook.h"
#include "control/frontend/search/SearchSceneLink.h"
#include "control/widgets/kit/TextFitWidth.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;
using BaseType = ControlUI_ViewSelectBaseButton::Type;
using LT = ControlUI_ViewSelectPlanets::ListType;
using Kind = SearchSceneLink::BodyKind;

namespace {

const std::string& Tr(std::string_view term) { return Plat::Localization::Instance().GetTranslation(term); }
SearchSceneLink& Link() { return SearchSceneLink::Current(); }

std::string Lower(std::string s)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string SpacesToBreaks(std::string s)
{
    // Puts each word of a grid caption on its own line, so that two-word names stay narrow enough
    // for a cell.
    std::replace(s.begin(), s.end(), ' ', '\n');
    return s;
}

void Show(const Plat::Ref<Plat::SceneObject>& o, bool on)
{
    if (Plat::SceneObject* s = o.get()) s->SetActive(on);
}

void Picture(const Plat::Ref<Plat::SceneObject>& holder, int body, float scale)
{
    Plat::SceneObject* h = holder.get();
    if (!h) return;
    // Does nothing while no hook is set. Clear passes body -1 through here, so a hook has to
    // accept a negative index as "no body".
    if (const BodyPictureHook& hook = ViewSelectPictures()) hook(*h, body, scale);
}

// Icon size factors of the solar-system pages and of a planet's moon page,
// by lower-cased object name. Proteus is spelled as the scene names it.
constexpr std::array<std::pair<const char*, float>, 8> kPlanetSizes{{{"mercury", 0.5f},
                                                                     {"venus", 0.98f},
                                                                     {"earth", 0.98f},
                                                                     {"mars", 0.8f},
                                                                     {"jupiter", 1.0f},
                                                                     {"saturn", 0.92f},
                                                                     {"uranus", 0.7f},
                                                                     {"neptune", 0.7f}}};
// Keys must be lower case, since Lookup compares exactly with a lower-cased name. The count in the
// type must match the entries: a larger one would leave null names at the end for Lookup to
// compare with.
constexpr std::array<std::pair<const char*, float>, 23> kMoonSizes{{
    {"moon", 0.6f},    {"phobos", 0.4f},   {"deimos", 0.3f},  {"io", 0.6f},       {"europa", 0.6f},
    {"ganymede", 1.0f}, {"callisto", 0.8f}, {"mimas", 0.4f},   {"enceladus", 0.4f}, {"tethys", 0.85f},
    {"dione", 0.6f},   {"rhea", 0.85f},    {"titan", 1.0f},   {"hyperion", 0.4f}, {"iapetus", 0.6f},
    {"miranda", 0.6f}, {"ariel", 0.8f},    {"umbriel", 0.8f}, {"titania", 1.0f},  {"oberon", 0.9f},
    {"puck", 0.4f},    {"proteus", 0.5f},  {"triton", 1.0f},
}};

template <std::size_t N>
float Lookup(const std::array<std::pair<const char*, float>, N>& table, const std::string& name, float fallback)
{
    // Linear search, first match wins; a name missing from the table gets the fallback, so a new
    // body shows at that size until it is listed.
    for (const auto& [n, v] : table)
        if (name == n) return v;
    return fallback;
}

}  // namespace

BodyPictureHook& ViewSelectPictures()
{
    // One hook shared by all grid buttons, made on first use and returned by reference so that it
    // is installed by assigning to the result.
    static BodyPictureHook hook;
    return hook;
}

// ---- First page -----------------------------------------------------------------

const char* ControlUI_ViewSelectBaseButton::CaptionTerm(Type t)
{
    switch (t) {
        case Type::SolarSystem: return "objects/list/solarSystem";
        case Type::PlanetSystem: return "ui/view/planetSystem";
        case Type::PlanetExplore: return "ui/view/planetExplore";
        case Type::Nightsky: return "ui/view/nightsky";
        case Type::StarsNear: return "ui/view/nearStars";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

int ControlUI_ViewSelectBaseButton::SmallWord(Type t)
{
    // Index of the caption part to shrink, counted after the split in Caption. It is the same for
    // every language, so it goes by word position and not by meaning.
    return t == Type::Nightsky || t == Type::StarsNear ? 0 : 1;
}

std::string ControlUI_ViewSelectBaseButton::Caption(const std::string& text, int smallWord)
{
    // Only one kind of separator is used: a space wins over a hyphen, a hyphen over a line break.
    // "Night sky" with small word 0 becomes a small "Night" above a full-size "sky"; "a-b c"
    // splits at the space only and keeps its hyphen.
    char separator = 0;
    if (text.find(' ') != std::string::npos)
        separator = ' ';
    else if (text.find('-') != std::string::npos)
        separator = '-';
    else if (text.find('\n') != std::string::npos)
        separator = '\n';
    // A single word comes back unchanged and is never shrunk, even when the small word is 0.
    if (!separator) return text;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    // The rest after the last separator. Any text that gets this far has at least two parts, so
    // small word 0 and 1 both exist. Doubled separators give empty parts, which count towards the
    // index.
    parts.push_back(text.substr(start));
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '\n';
        if (static_cast<int>(i) == smallWord)
            out += "<size=70%>" + parts[i] + "</size>";
        else
            out += parts[i];
    }
    return out;
}

void ControlUI_ViewSelectBaseButton::UpdateTopic()
{
    if (Plat::TextComponent* t = buttonTopic.get()) {
        // Caption may add size tags, so the label must have rich text switched on, or the tags
        // would show as text.
        t->text(Caption(Tr(CaptionTerm(type)), SmallWord(type)));
        FollowReadingDirection(*t);
    }
}

void ControlUI_ViewSelectBaseButton::OnEnable()
{
    auto& ev = Plat::Localization::Instance().OnLocalizeEvent;
    // Removing before adding keeps a single subscription if this runs twice without OnDisable in
    // between.
    ev -= {this, &ControlUI_ViewSelectBaseButton::UpdateTopic};
    ev += {this, &ControlUI_ViewSelectBaseButton::UpdateTopic};
    // Catches up with a language change that happened while the button was disabled and not
    // subscribed.
    UpdateTopic();
}

void ControlUI_ViewSelectBaseButton::OnDisable()
{
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_ViewSelectBaseButton::UpdateTopic};
}

void ControlUI_ViewSelectBase::UpdateMarks()
{
    const Marks m = marks ? marks() : Marks{};
    const auto mark = [](const Plat::Ref<ControlUI_ViewSelectBaseButton>& b, bool sel) {
        if (ControlUI_ViewSelectBaseButton* button = b.get()) {
            // Hover and press are reset along with the mark, so a state left from an earlier tap
            // does not stay on the button.
            button->stats().over.v(false);
            button->stats().down.v(false);
            button->stats().sel.v(sel);
        }
    };
    // The explore flag counts only within these two views. "planetSystem" with explore set marks
    // the explore button and not the planet-system one; "planetStructure" without explore marks
    // nothing. At most one button is marked.
    const bool planetViews = m.viewId == "planetSystem" || m.viewId == "planetStructure";
    mark(buttonSolarSystem, m.viewId == "heliocentric");
    mark(buttonPlanetSystem, m.viewId == "planetSystem" && !m.explore);
    mark(buttonPlanetExplore, m.explore && planetViews);
    mark(buttonNightsky, m.viewId == "nightsky");
    mark(buttonNearStars, m.viewId == "starsNear");
}

// ---- Grid buttons ---------------------------------------------------------------

ControlUI_ViewSelectPlanetsButton* ControlUI_ViewSelectPlanetsButton::Create(Plat::SceneObject& parent)
{
    Plat::RectTransform* rect = Kit::Rect(parent, "button");
    auto* b = rect->sceneObject().AddComponent<ControlUI_ViewSelectPlanetsButton>();
    Plat::RectTransform* main = Kit::Rect(*rect, "ButtonMain");
    // Anchors run from the bottom up: the main button takes the top 70 % of the cell and the sub
    // button the bottom 28 % at half width, which leaves a 2 % gap.
    main->Set({0.0f, 0.3f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->buttonMain = MakeRowButton(*main);
    Plat::RectTransform* render = Kit::Rect(*main, "RenderMain");
    render->Set({0.2f, 0.3f}, {0.8f, 1.0f}, {0.0f, 0.0f}, {0.0f, -Kit::Step});
    b->renderMain = &render->sceneObject();
    Plat::RectTransform* up = Kit::Rect(*main, "ArrowMainUp");
    // Shares the anchors of the picture above. SetMainArrowUp passes body -1, which hides the
    // picture, so the two do not overlap.
    up->Set({0.2f, 0.3f}, {0.8f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Kit::Label(*up, "Icon", "\u2191", Kit::Title, Plat::TextAlignment::Center);
    b->arrowMainUp = &up->sceneObject();
    Plat::RectTransform* topic = Kit::Rect(*main, "TopicMain");
    topic->Set({0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->topicMain = Kit::Label(*topic, "T_Main", "", Kit::Body, Plat::TextAlignment::Center);

    Plat::RectTransform* sub = Kit::Rect(*rect, "ButtonSub");
    sub->Set({0.25f, 0.0f}, {0.75f, 0.28f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->buttonSub = MakeRowButton(*sub);
    Plat::RectTransform* renderSub = Kit::Rect(*sub, "RenderSub");
    renderSub->Set({0.0f, 0.35f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->renderSub = &renderSub->sceneObject();
    Plat::RectTransform* down = Kit::Rect(*sub, "ArrowSubDown");
    down->Set({0.0f, 0.35f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Kit::Label(*down, "Icon", "\u2193", Kit::Heading, Plat::TextAlignment::Center);
    b->arrowSubDown = &down->sceneObject();
    Plat::RectTransform* topicSub = Kit::Rect(*sub, "TopicSub");
    topicSub->Set({0.0f, 0.0f}, {1.0f, 0.35f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    b->topicSub = Kit::Label(*topicSub, "T_Sub", "", Kit::Caption, Plat::TextAlignment::Center, Kit::TextSecondary);
    Plat::RectTransform* subAlt = Kit::Rect(*rect, "ButtonSubAlt");
    b->buttonSubAlt = &subAlt->sceneObject();
    Plat::RectTransform* renderSubAlt = Kit::Rect(*rect, "RenderSubAlt");
    b->renderSubAlt = &renderSubAlt->sceneObject();
    // Called by hand once the references are set, because Start hooks its click listeners to
    // buttonMain and buttonSub.
    b->Start();
    return b;
}

void ControlUI_ViewSelectPlanetsButton::Start()
{
    // Start is called from Create and may be called again as a lifecycle method; without this flag
    // each click would then fire twice.
    if (wired_) return;
    wired_ = true;
    if (TechUI_ButtonHover* m = buttonMain.get()) m->onClick += {this, &ControlUI_ViewSelectPlanetsButton::ClickMain};
    if (TechUI_ButtonHover* s = buttonSub.get()) s->onClick += {this, &ControlUI_ViewSelectPlanetsButton::ClickSub};
}

void ControlUI_ViewSelectPlanetsButton::ClickMain()
{
    // For an up arrow bodyMain is -1, and the action behind it ignores its argument.
    if (actionMain) actionMain(bodyMain);
}

void ControlUI_ViewSelectPlanetsButton::ClickSub()
{
    // A down arrow has no body of its own (bodySub is -1), so the action receives the main body:
    // the arrow under Jupiter passes Jupiter, from which the moon page finds its planet.
    if (actionSub) actionSub(bodySub >= 0 ? bodySub : bodyMain);
}

void ControlUI_ViewSelectPlanetsButton::SetMain(Action action, int body, float size, std::string term)
{
    actionMain = std::move(action);
    bodyMain = body;
    Picture(renderMain, body, size);
    // A given term replaces the body's own name, which lets the dwarf-planet button show Pluto's
    // picture under a group caption. With neither a term nor a body the topic stays empty and
    // UpdateTopics hides its label.
    topicLocalizedMain = term.empty() && body >= 0 ? Link().BodyNameTerm(body) : std::move(term);
    if (buttonMain) buttonMain->sceneObject().SetActive(true);
    Show(renderMain, body >= 0);
    UpdateTopics();
    // Only the main setter switches the whole button on. SetSub does not, so a button given just a
    // sub part would stay hidden.
    sceneObject().SetActive(true);
}

void ControlUI_ViewSelectPlanetsButton::SetMainArrowUp(Action action, std::string term)
{
    // SetMain never hides the arrow again; only Clear does. A button that showed an arrow must
    // therefore be cleared before it is given a body.
    Show(arrowMainUp, true);
    SetMain(std::move(action), -1, 1.0f, std::move(term));
}

void ControlUI_ViewSelectPlanetsButton::SetSub(Action action, int body, float size, std::string term)
{
    actionSub = std::move(action);
    bodySub = body;
    Picture(renderSub, body, size);
    // Same rule as in SetMain: an explicit term first, then the body's name term, otherwise no
    // caption.
    topicLocalizedSub = term.empty() && body >= 0 ? Link().BodyNameTerm(body) : std::move(term);
    if (buttonSub) buttonSub->sceneObject().SetActive(true);
    Show(renderSub, body >= 0);
    Show(buttonSubAlt, false);
    Show(renderSubAlt, false);
    UpdateTopics();
}

void ControlUI_ViewSelectPlanetsButton::SetSubArrowDown(Action action, std::string term)
{
    // As with the up arrow, only Clear takes this one away. Body -1 hides the picture at the same
    // anchors and makes ClickSub fall back to the main body.
    Show(arrowSubDown, true);
    SetSub(std::move(action), -1, 1.0f, std::move(term));
}

void ControlUI_ViewSelectPlanetsButton::Clear()
{
    // Brings the button back to the blank state the setters build on. The two actions are left in
    // place, and the next SetMain or SetSub replaces them.
    sceneObject().SetActive(false);
    bodyMain = bodySub = -1;
    Picture(renderMain, -1, 1.0f);
    Picture(renderSub, -1, 1.0f);
    topicLocalizedMain.clear();
    topicLocalizedSub.clear();
    if (buttonMain) buttonMain->sceneObject().SetActive(false);
    if (buttonSub) buttonSub->sceneObject().SetActive(false);
    Show(renderMain, false);
    Show(renderSub, false);
    Show(arrowMainUp, false);
    Show(arrowSubDown, false);
    if (topicMain) topicMain->sceneObject().SetActive(false);
    if (topicSub) topicSub->sceneObject().SetActive(false);
    Show(buttonSubAlt, true);
    Show(renderSubAlt, true);
}

void ControlUI_ViewSelectPlanetsButton::UpdateTopics()
{
    const auto set = [](const Plat::Ref<Plat::TextComponent>& t, const std::string& term) {
        Plat::TextComponent* text = t.get();
        if (!text) return;
        // The label's visibility follows the term, so this also brings back a label that Clear
        // switched off.
        text->sceneObject().SetActive(!term.empty());
        if (term.empty()) return;
        std::string translated;
        if (!Plat::Localization::Instance().TryGetTranslation(term, translated)) {
            // A body without a name term shows its object name.
            const std::size_t slash = term.rfind('/');
            // For a term "x/y/proteus" the last slash is at 3, the text from 4 on is "proteus",
            // and it shows as "Proteus". A term without a slash is used whole.
            translated = term.substr(slash == std::string::npos ? 0 : slash + 1);
            if (!translated.empty()) translated[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(translated[0])));
        }
        text->text(SpacesToBreaks(translated));
        FollowReadingDirection(*text);
    };
    set(topicMain, topicLocalizedMain);
    set(topicSub, topicLocalizedSub);
}

void ControlUI_ViewSelectPlanetsButton::OnEnable()
{
    auto& ev = Plat::Localization::Instance().OnLocalizeEvent;
    ev -= {this, &ControlUI_ViewSelectPlanetsButton::UpdateTopics};
    ev += {this, &ControlUI_ViewSelectPlanetsButton::UpdateTopics};
    // Works from the stored terms, so a button enabled after a language change shows the new
    // language without being set again.
    UpdateTopics();
}

void ControlUI_ViewSelectPlanetsButton::OnDisable()
{
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_ViewSelectPlanetsButton::UpdateTopics};
}

// ---- Grid page ------------------------------------------------------------------

float ControlUI_ViewSelectPlanets::GetSchemSize(int b) const
{
    SearchSceneLink& link = Link();
    const std::string name = Lower(link.BodyName(b));
    const Kind kind = link.Kind(b);
    // The factor depends on the page as well as the body, so listType must be set before this is
    // called. The Moon gets 0.6 on a planet's moon page, but 1.0 as Earth's sub button on the
    // solar-system page, where bodyScaleSub does the shrinking.
    switch (listType) {
        case LT::SelectPlanetSystem:
        case LT::SelectPlanetExplore_SolarSystem:
            if (kind == Kind::Planet) return Lookup(kPlanetSizes, name, 1.0f);
            if (kind == Kind::Dwarf) return 0.6f;
            return 1.0f;
        case LT::SelectPlanetExplore_PlanetSystem:
            return kind == Kind::Moon ? Lookup(kMoonSizes, name, 1.0f) : 1.0f;
        // Includes the dwarf page: a dwarf planet is 0.6 on the solar-system page but full size on
        // its own.
        default: return 1.0f;
    }
}

void ControlUI_ViewSelectPlanets::SetType(ListType t, int b)
{
    const bool explore = t == LT::SelectPlanetExplore_SolarSystem || t == LT::SelectPlanetExplore_PlanetSystem ||
                         t == LT::SelectPlanetExplore_Dwarfs;
    // With a body, the requested explore type only says "explore"; the page opened is the one on
    // which that body can be found.
    if (explore && b >= 0) {
        SearchSceneLink& link = Link();
        body = b;
        planet = link.PlanetOf(b);
        switch (link.Kind(b)) {
            case Kind::Dwarf: listType = LT::SelectPlanetExplore_Dwarfs; break;
            case Kind::Moon:
                // A planet's only moon has its button under the planet on the solar-system page,
                // so no moon page is needed: the Moon opens the solar-system page, while Io, one
                // of several, opens Jupiter's.
                listType = link.Moons(planet).size() != 1 ? LT::SelectPlanetExplore_PlanetSystem
                                                          : LT::SelectPlanetExplore_SolarSystem;
                break;
            default: listType = LT::SelectPlanetExplore_SolarSystem; break;
        }
    } else {
        // Here b is ignored, and body and planet keep their earlier values.
        listType = t;
    }
    UpdateContent();
}

ControlUI_ViewSelectPlanetsButton* ControlUI_ViewSelectPlanets::At(int index) const
{
    // Null for an index outside the grid. Callers skip it, so a body that does not fit is left out
    // without an error.
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<std::size_t>(index)].get();
}

void ControlUI_ViewSelectPlanets::UpdateContent()
{
    // Must come before the refill: it removes arrows, sub buttons and captions of the page shown
    // before and hides cells the new page does not use.
    for (const auto& b : buttons)
        if (b) b->Clear();
    CreateGrid(Columns, Rows);
    SearchSceneLink& link = Link();
    const auto selectBody = [this](int b) { ButtonAction_SelectBody(b); };
    // Every body button gets the same select action; what a click then does is decided by the page
    // in ButtonAction_SelectBody.
    const auto main = [&](int index, int b) {
        if (auto* button = At(index)) button->SetMain(selectBody, b, GetSchemSize(b) * bodyScaleMain);
    };
    // Cell 0 is the way back to the solar-system page on both sub pages.
    const auto upArrow = [&] {
        if (auto* button = At(0))
            button->SetMainArrowUp([this](int b) { ButtonAction_SelectPlanetExplore_SolarSystem(b); },
                                   "objects/list/solarSystem");
    };
    switch (listType) {
        case LT::SelectPlanetSystem: {
            int index = 0;
            for (int p : link.Planets()) {
                if (link.Moons(p).empty()) continue;
                // Leaves the last column empty. With four columns, six planets land in cells 0, 1,
                // 2, 4, 5 and 6: after the third the index is 3, and 3 % 4 == 3 moves it on to 4.
                if (index % Columns == Columns - 1) ++index;
                main(index++, p);
            }
            break;
        }
        case LT::SelectPlanetExplore_SolarSystem: {
            main(0, link.BodyFromName("Sun"));
            // Pluto stands for the whole group here: it lends its picture and its index, while the
            // explicit term replaces its name.
            if (auto* button = At(1))
                button->SetMain([this](int b) { ButtonAction_SelectPlanetExplore_Dwarfs(b); }, link.BodyFromName("Pluto"),
                                GetSchemSize(link.BodyFromName("Pluto")) * bodyScaleMain,
                                "objects/types/dwarfPlanet_plural");
            const std::vector<int> planets = link.Planets();
            for (std::size_t i = 0; i < planets.size(); ++i) {
                const int p = planets[i];
                // Cell 4 starts the second row, so the first stays free for the Sun and the dwarf
                // planets. Eight planets fill cells 4 to 11, the last of the twelve.
                const int index = 4 + static_cast<int>(i);
                main(index, p);
                auto* button = At(index);
                if (!button) continue;
                const std::vector<int> moons = link.Moons(p);
                // Several moons get an arrow to their own page, a single moon is selected
                // directly, and a planet without moons keeps the blank sub button that Clear left.
                if (moons.size() > 1)
                    button->SetSubArrowDown([this](int b) { ButtonAction_SelectPlanetExplore_PlanetSystem(b); },
                                            "objects/types/moon_plural");
                else if (moons.size() == 1)
                    button->SetSub(selectBody, moons.front(), GetSchemSize(moons.front()) * bodyScaleSub);
            }
            break;
        }
        case LT::SelectPlanetExplore_PlanetSystem: {
            upArrow();
            main(1, planet);
            const std::vector<int> moons = link.Moons(planet);
            // Starts at the second row, below the arrow and the planet, which leaves eight cells;
            // a ninth moon would get index 12 and be skipped by main.
            for (std::size_t i = 0; i < moons.size(); ++i) main(4 + static_cast<int>(i), moons[i]);
            break;
        }
        case LT::SelectPlanetExplore_Dwarfs: {
            upArrow();
            const std::vector<int> dwarfs = link.DwarfPlanets();
            for (std::size_t i = 0; i < dwarfs.size(); ++i) main(4 + static_cast<int>(i), dwarfs[i]);
            break;
        }
        case LT::None: break;
    }
}

void ControlUI_ViewSelectPlanets::CreateGrid(int columns, int rowCount)
{
    // A grid that already has the right size is kept, so changing pages normally makes and moves
    // no objects.
    if (static_cast<int>(rows.size()) == rowCount && static_cast<int>(cells.size()) == rowCount * columns) return;
    ClearGrid();
    Plat::SceneObject* parent = gridParent ? gridParent.get() : &sceneObject();
    for (int a = 0; a < rowCount; ++a) {
        Plat::SceneObject* row = nullptr;
        if (!poolRows.empty()) {
            row = poolRows.front().get();
            poolRows.erase(poolRows.begin());
        }
        // Covers both an empty pool and a pooled reference that reads null.
        if (!row) {
            Plat::RectTransform* r = Kit::Rect(*parent, "row");
            auto* layout = r->sceneObject().AddComponent<Plat::HorizontalLayoutGroup>();
            layout->childControlWidth(true);
            layout->childForceExpandWidth(true);
            layout->childControlHeight(true);
            layout->childForceExpandHeight(true);
            layout->spacing(Kit::Step * 2.0f);
            row = &r->sceneObject();
            UIReadingDirection::Adopt(*row);
        }
        row->name = "row" + std::to_string(a);
        row->SetParent(parent, false);
        // Pooled rows keep their old place among the siblings, so each is moved to the end in turn
        // to make row 0 come first.
        row->SetAsLastSibling();
        row->SetActive(true);
        rows.emplace_back(row);
        for (int i = 0; i < columns; ++i) {
            Plat::SceneObject* cell = nullptr;
            ControlUI_ViewSelectPlanetsButton* button = nullptr;
            // Cells and buttons are taken in pairs. If either reference reads null, both are made
            // new below, so a cell never ends up without its button.
            if (!poolCells.empty() && !poolButtons.empty()) {
                cell = poolCells.front().get();
                poolCells.erase(poolCells.begin());
                button = poolButtons.front().get();
                poolButtons.erase(poolButtons.begin());
            }
            if (!cell || !button) {
                cell = &Kit::Rect(*row, "cell")->sceneObject();
                button = ControlUI_ViewSelectPlanetsButton::Create(*cell);
                button->Clear();
                UIReadingDirection::Adopt(*cell);
            }
            cell->name = "cell" + std::to_string(i);
            cell->SetParent(row, false);
            // Cells run along the reading direction, so their order goes through this helper,
            // whereas rows stack from the top in any language.
            PlaceLastInReadingOrder(*cell);
            cell->SetActive(true);
            cells.emplace_back(cell);
            button->sceneObject().name = "button";
            button->sceneObject().SetParent(cell, false);
            // Stays hidden until SetMain switches it on; a cell without content still takes its
            // place in the row, which keeps the columns aligned.
            button->sceneObject().SetActive(false);
            // Buttons are stored row by row, so the index is row * columns + cell: row 1, cell 0
            // is 4. The cell numbers in UpdateContent rely on this order.
            buttons.emplace_back(button);
        }
    }
}

void ControlUI_ViewSelectPlanets::ClearGrid()
{
    Plat::SceneObject* parent = gridParent ? gridParent.get() : &sceneObject();
    // Nothing is destroyed: buttons, cells and rows are hidden and put into pools for CreateGrid
    // to take from.
    for (const auto& b : buttons) {
        if (!b) continue;
        b->sceneObject().SetActive(false);
        // Buttons leave their cells, and cells below leave their rows, because the pools may
        // combine them differently next time.
        b->sceneObject().SetParent(parent, false);
        b->sceneObject().name = "empty_button";
        b->Clear();
        poolButtons.push_back(b);
    }
    for (const auto& c : cells) {
        if (!c) continue;
        c->SetActive(false);
        c->SetParent(parent, false);
        c->name = "empty_cell";
        poolCells.push_back(c);
    }
    for (const auto& r : rows) {
        if (!r) continue;
        r->SetActive(false);
        r->name = "empty_row";
        poolRows.push_back(r);
    }
    buttons.clear();
    cells.clear();
    rows.clear();
}

void ControlUI_ViewSelectPlanets::ButtonAction_SelectBody(int b)
{
    // The callbacks receive the object name and not the index used inside the grid.
    const std::string name = Link().BodyName(b);
    // The planet-system page opens that planet's system; all other pages open the menu of the
    // body. A callback that is not set makes the click do nothing.
    if (listType == LT::SelectPlanetSystem) {
        if (onSelectPlanetSystem) onSelectPlanetSystem(name);
    } else if (onSelectPlanetMenu) {
        onSelectPlanetMenu(name);
    }
}

void ControlUI_ViewSelectPlanets::ButtonAction_SelectPlanetExplore_SolarSystem(int)
{
    // The argument is unnamed because the up arrow passes -1. The new type is stored before the
    // refill, which reads it both for the layout and for the sizes.
    listType = LT::SelectPlanetExplore_SolarSystem;
    UpdateContent();
}

void ControlUI_ViewSelectPlanets::ButtonAction_SelectPlanetExplore_PlanetSystem(int b)
{
    body = b;
    // The planet must be known before the refill, since the moon page takes both its head button
    // and its moons from it.
    planet = Link().PlanetOf(b);
    listType = LT::SelectPlanetExplore_PlanetSystem;
    UpdateContent();
}

void ControlUI_ViewSelectPlanets::ButtonAction_SelectPlanetExplore_Dwarfs(int b)
{
    planet = Link().PlanetOf(b);
    listType = LT::SelectPlanetExplore_Dwarfs;
    UpdateContent();
}

// ---- Screen ---------------------------------------------------------------------

ControlUI_ScreenViewSelect* ControlUI_ScreenViewSelect::Create(Plat::RectTransform& parent)
{
    Plat::RectTransform* root = Kit::Rect(parent, "ScreenViewSelect");
    auto* screen = root->sceneObject().AddComponent<ControlUI_ScreenViewSelect>();
    // Made before the panel so that it lies behind it; a tap beside the panel lands here and
    // closes the screen.
    Plat::RectTransform* closer = Kit::Rect(*root, "BackgroundClose");
    closer->sceneObject().AddComponent<Plat::Image>()->color({0.0f, 0.0f, 0.0f, 0.35f});
    auto* closeButton = closer->sceneObject().AddComponent<UI_Stats_Element>();
    screen->backgroundClose = closeButton;

    Plat::RectTransform* panel = Kit::Panel(*root, "ViewSelectPanel");
    Kit::Place(panel, Kit::Anchor::Center, {0.0f, 0.0f}, {1400.0f, 900.0f});
    panel->sceneObject().AddComponent<UI_Stats_Element>();  // taps on the panel stay on it
    Plat::RectTransform* back = Kit::Rect(*panel, "ButtonBack");
    Kit::Place(back, Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {Kit::Touch, Kit::Touch});
    screen->buttonBack = MakeRowButton(*back);
    Kit::Label(*back, "Icon", "\u2039", Kit::Title, Plat::TextAlignment::Center);

    Plat::RectTransform* content = Kit::Rect(*panel, "Content");
    // The top inset clears the back button: one margin above it, its own height, and one margin
    // below.
    content->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, -(Kit::Margin * 2.0f + Kit::Touch)});

    // First page: five big buttons in a row.
    Plat::RectTransform* basePage = Kit::Rect(*content, "ContentBase");
    auto* baseRow = basePage->sceneObject().AddComponent<Plat::HorizontalLayoutGroup>();
    baseRow->childControlWidth(true);
    baseRow->childForceExpandWidth(true);
    baseRow->childControlHeight(true);
    baseRow->childForceExpandHeight(true);
    baseRow->spacing(Kit::Step * 2.0f);
    baseRow->padding({0.0f, 0.0f, 160.0f, 160.0f});
    auto* base = basePage->sceneObject().AddComponent<ControlUI_ViewSelectBase>();
    const auto bigButton = [&](const char* name, BaseType type) {
        Plat::RectTransform* r = Kit::Panel(*basePage, name, Kit::Lighter(Kit::PanelColor, 0.08f));
        auto* b = r->sceneObject().AddComponent<ControlUI_ViewSelectBaseButton>();
        b->type = type;
        b->HoverColor = {Kit::ButtonOver()};
        b->SelColor = {Plat::Color{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.6f}};
        b->buttonTopic = Kit::Label(*r, "T_Topic", "", Kit::Title, Plat::TextAlignment::Center);
        // Needed for the size tags that Caption puts around the small word.
        b->buttonTopic->richText(true);
        // A long word (German "Planetensysteme") reads smaller, never split.
        b->buttonTopic->sceneObject().AddComponent<TextFitWidth>();
        // The callback is looked up at the click, so onButton may be set after the screen is
        // created. The type is captured by value because it is a parameter of this helper and gone
        // by then.
        b->onClick += {base, [base, type] {
                           if (base->onButton) base->onButton(type);
                       }};
        return b;
    };
    base->buttonSolarSystem = bigButton("ButtonSolarSystem", BaseType::SolarSystem);
    base->buttonPlanetSystem = bigButton("ButtonPlanetSystem", BaseType::PlanetSystem);
    base->buttonPlanetExplore = bigButton("ButtonPlanetExplore", BaseType::PlanetExplore);
    base->buttonNightsky = bigButton("ButtonNightsky", BaseType::Nightsky);
    base->buttonNearStars = bigButton("ButtonNearStars", BaseType::StarsNear);
    screen->contentBase = base;

    // Grid page: three rows of four.
    Plat::RectTransform* gridPage = Kit::Rect(*content, "ContentPlanets");
    auto* column = gridPage->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    column->childControlWidth(true);
    column->childForceExpandWidth(true);
    column->childControlHeight(true);
    column->childForceExpandHeight(true);
    column->spacing(Kit::Step * 2.0f);
    auto* planets = gridPage->sceneObject().AddComponent<ControlUI_ViewSelectPlanets>();
    // Rows become direct children of the object that carries the vertical layout, which spreads
    // them over the page.
    planets->gridParent = &gridPage->sceneObject();
    screen->contentPlanets = planets;
    // The cells do not exist yet; the first SetType builds them through UpdateContent.
    gridPage->sceneObject().SetActive(false);
    // Both buttons have to be assigned by now, as Start skips a missing one and does not try again
    // later.
    screen->Start();
    // Read from the right in a right-to-left language.
    root->sceneObject().AddComponent<UIReadingDirection>();
    return screen;
}

void ControlUI_ScreenViewSelect::Start()
{
    if (wired_) return;
    wired_ = true;
    // Both listeners read their callback when clicked, so the owner can set or change it at any
    // time after Create.
    if (UI_Stats_Element* c = backgroundClose.get())
        c->onClick += {this, [this] {
                           if (onButtonClose) onButtonClose();
                       }};
    if (UI_Stats_Element* b = buttonBack.get())
        b->onClick += {this, [this] {
                           if (onButtonBack) onButtonBack();
                       }};
}

void ControlUI_ScreenViewSelect::SetView(UIScreen screen, int b)
{
    // Both pages go off first, so a screen value not handled below leaves the two of them hidden.
    if (contentBase) contentBase->sceneObject().SetActive(false);
    if (contentPlanets) contentPlanets->sceneObject().SetActive(false);
    switch (screen) {
        case UIScreen::ViewSelectBase:
            // The marks are not refreshed here; that takes a separate call to UpdateMarks.
            if (contentBase) contentBase->sceneObject().SetActive(true);
            break;
        case UIScreen::ViewSelectPlanetExplore:
            if (contentPlanets) {
                contentPlanets->sceneObject().SetActive(true);
                // The type passed is only a starting point: for a valid body SetType may choose
                // the dwarf page or a planet's moon page instead.
                contentPlanets->SetType(ControlUI_ViewSelectPlanets::ListType::SelectPlanetExplore_SolarSystem, b);
            }
            break;
        case UIScreen::ViewSelectPlanetSystem:
            if (contentPlanets) {
                contentPlanets->sceneObject().SetActive(true);
                // SetType does not use the body for this type, so the page lists the same planets
                // whatever b is.
                contentPlanets->SetType(ControlUI_ViewSelectPlanets::ListType::SelectPlanetSystem, b);
            }
            break;
        default: break;
    }
}

}  // namespace CaelixControl
