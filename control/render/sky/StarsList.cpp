#include "control/render/sky/StarsList.h"

#include "platform/gfx/QualitySettings.h"
#include "platform/math/Mathf.h"
#include "platform/services/Localization.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace CaelixControl {

namespace {

constexpr float kDegToRad = 0.017453292f;
// The obliquity of the ecliptic at J2000 that turns the equator to the star frame.
constexpr float kObliquityDeg = 23.4393f;

// The name getters return references, so an empty answer needs a string that outlives the call.
const std::string kEmpty;

// Splits at '|' into `parts` (views into `line`), keeping empty parts.
void Split(std::string_view line, std::vector<std::string_view>& parts)
{
    // "5||9" gives "5", an empty part and "9"; an empty line gives one empty part. The views are
    // good only while the text behind line lives.
    parts.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return;
        }
        parts.push_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

// Empty text is a valid "none" and gives -1. Otherwise the whole text must be a number: "12x"
// fails, though value may already have been written by then.
bool ParseInt(std::string_view text, int& value)
{
    if (text.empty()) {
        value = -1;
        return true;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Unlike ParseInt, an empty field is an error here, and so are infinities and NaN.
bool ParseFloat(std::string_view text, float& value)
{
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

const std::array<std::string_view, 24> BayerDesignation::Names = {
    "Alpha", "Beta", "Gamma",   "Delta", "Epsilon", "Zeta",  "Eta",   "Theta", "Iota",    "Kappa", "Lambda", "Mu",
    "Nu",    "Xi",   "Omicron", "Pi",    "Rho",     "Sigma", "Tau",   "Upsilon", "Phi",   "Chi",   "Psi",    "Omega"};
const std::array<std::string_view, 24> BayerDesignation::NamesAbr = {
    "Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The", "Iot", "Kap", "Lam", "Mu",
    "Nu",  "Xi",  "Omi", "Pi",  "Rho", "Sig", "Tau", "Ups", "Phi", "Chi", "Psi", "Ome"};

// --- StarInfo ----------------------------------------------------------------

float StarInfo::CalcVMagP(float m)
{
    // The divisor grows by 2.51 a magnitude, linearly between whole ones.
    float p = 1.0f;
    // At -1 and brighter p stays 1. Above that, magnitude 0.5 gives n = 0, f = 0.5 and p = 2.51 *
    // 1.755, about 4.41. As f nears 1 the bracket nears 2.51, so the curve meets the next whole
    // magnitude without a jump.
    if (m > -1.0f) {
        const float n = std::floor(m);
        const float f = m - n;
        p = std::pow(2.51f, n + 1.0f) * (1.0f + 1.51f * f);
    }
    // The second term adds a linear part that reaches zero at magnitude 8. For 0.5 the sum is
    // about 0.159 + 0.281 = 0.44.
    return 0.7f / p + 0.3f * Plat::Mathf::Clamp01(1.0f - m / 8.0f);
}

Plat::Vector3 StarInfo::CalcPos3D(float RA, float DE, float Dist)
{
    // Right ascension is in hours, 15 degrees each, so 6 h becomes 90 degrees.
    const float a = RA / 24.0f * 360.0f * kDegToRad;
    const float d = DE * kDegToRad;
    const float x = Dist * std::cos(d) * std::cos(a);
    const float y = Dist * std::sin(d);
    const float z = Dist * std::cos(d) * std::sin(a);
    const float e = kObliquityDeg * kDegToRad;
    const float ce = std::cos(e);
    const float se = std::sin(e);
    // Turns the equatorial vector about x, the equinox direction both frames share. A star at 6 h,
    // declination 0 and distance 1 starts as (0, 0, 1) and ends near (0, -0.398, 0.917), below the
    // ecliptic.
    return {x, y * ce - z * se, y * se + z * ce};
}

void StarInfo::CalcRaDe(const Plat::Vector3& p, float& RA, float& DE)
{
    // Must use the same angle as CalcPos3D with the signs of the sine terms swapped, or the two
    // stop being inverses.
    const float e = kObliquityDeg * kDegToRad;
    const float ce = std::cos(e);
    const float se = std::sin(e);
    // Back about x by the obliquity.
    const float x = p.x;
    const float y = p.y * ce + p.z * se;
    const float z = -p.y * se + p.z * ce;
    const float r = std::sqrt(x * x + y * y + z * z);
    // Zero length has no direction; the negated test catches NaN as well.
    if (!(r > 0.0f)) {
        RA = DE = 0.0f;
        return;
    }
    // Rounding can push y / r just past 1, where asin would give NaN.
    DE = std::asin(std::clamp(y / r, -1.0f, 1.0f)) / kDegToRad;
    float a = std::atan2(z, x) / kDegToRad;
    if (a < 0.0f) a += 360.0f;
    RA = a / 360.0f * 24.0f;
    // A tiny negative angle plus 360 can round to exactly 360, that is 24 h; it wraps to 0 so the
    // result stays below 24.
    if (RA >= 24.0f) RA = 0.0f;
}

bool StarInfo::CreateFromLine(std::string_view line, int key, StarInfo& star)
{
    std::vector<std::string_view> f;
    f.reserve(14);
    Split(line, f);
    // Fields past the fourteenth are ignored.
    if (f.size() < 14) return false;
    StarInfo s;
    s.Name = std::string(f[0]);
    if (!ParseInt(f[1], s.ID_Con) || !ParseInt(f[2], s.ID_Hyg) || !ParseInt(f[3], s.ID_Hip) ||
        !ParseInt(f[4], s.ID_Bayer) || !ParseInt(f[5], s.ID_Bayer_Num) || !ParseInt(f[6], s.ID_Bayer_Num2) ||
        !ParseInt(f[7], s.ID_Flam) || !ParseFloat(f[8], s.RA) || !ParseFloat(f[9], s.DE) ||
        !ParseFloat(f[10], s.VMag) || !ParseFloat(f[11], s.AMag) || !ParseFloat(f[13], s.Dist)) {
        return false;
    }
    s.SpectralType = std::string(f[12]);
    s.key = key;
    s.AMagP = CalcVMagP(s.AMag);
    s.Pos3D = CalcPos3D(s.RA, s.DE, s.Dist);
    s.Pos3DN = s.Pos3D.normalized();
    // Parsing works on a local record, so a line that fails halfway leaves star untouched. The
    // list link is still null here and is set by Link.
    star = std::move(s);
    return true;
}

const std::string& StarInfo::Genitive() const
{
    // Without a list link or a known constellation the genitive is empty.
    if (!list || ID_Con < 0 || ID_Con >= static_cast<int>(list->constellations.size())) return kEmpty;
    return list->constellations[static_cast<std::size_t>(ID_Con)].nameLatinGenitive;
}

const std::string& StarInfo::NameBayer()
{
    // The name is built once and kept, so the list link and genitives should be in place before
    // the first call; later changes to them do not reach a kept name.
    if (!_NameBayer.empty() || ID_Con == -1) return _NameBayer;
    if (ID_Bayer_Num == -1 && ID_Bayer == -1 && ID_Bayer_Num2 == -1) return _NameBayer;
    std::string s;
    // Skipping empty parts avoids doubled or trailing spaces.
    auto part = [&s](std::string_view p) {
        if (p.empty()) return;
        if (!s.empty()) s += ' ';
        s += p;
    };
    if (ID_Bayer_Num != -1) part(std::to_string(ID_Bayer_Num));
    if (ID_Bayer >= 0 && ID_Bayer < 24) part(BayerDesignation::Names[static_cast<std::size_t>(ID_Bayer)]);
    if (ID_Bayer_Num2 != -1) part(std::to_string(ID_Bayer_Num2));
    part(Genitive());
    _NameBayer = std::move(s);
    return _NameBayer;
}

const std::string& StarInfo::NameBayerSimple()
{
    if (_NameBayerSimple.empty() && ID_Con != -1 && ID_Bayer >= 0 && ID_Bayer < 24) {
        _NameBayerSimple = std::string(BayerDesignation::Names[static_cast<std::size_t>(ID_Bayer)]) + " " + Genitive();
    }
    return _NameBayerSimple;
}

const std::string& StarInfo::NameHip()
{
    if (_NameHip.empty() && ID_Hip != -1) _NameHip = "Hip " + std::to_string(ID_Hip);
    return _NameHip;
}

const std::string& StarInfo::NameComb()
{
    // Not const, because the fallbacks may fill their kept names on the way.
    if (!Name.empty()) return Name;
    if (const std::string& b = NameBayer(); !b.empty()) return b;
    if (const std::string& h = NameHip(); !h.empty()) return h;
    return kEmpty;
}

// --- ConstellationInfo -------------------------------------------------------

const StarInfo& ConstellationInfo::Break()
{
    // One record for the whole program, so pointers to it stay good in any figure. Its default
    // ID_Hyg of 0 is what marks it as a break.
    static const StarInfo kBreak;
    return kBreak;
}

std::string ConstellationInfo::GetNameLocalized() const
{
    return Plat::Localization::Instance().GetTranslation("objects/list/constellations/array" + std::to_string(id));
}

void ConstellationInfo::CreateDataFromStars(const std::vector<StarInfo>& stars)
{
    // Starts afresh, so running it again after the star array changed replaces stale pointers.
    Stars.clear();
    Plat::Vector3 sum;
    for (const StarInfo& s : stars) {
        if (s.ID_Con != id) continue;
        Stars.push_back(&s);
        sum = sum + s.Pos3D;
    }
    // A constellation without members keeps its centre at zero.
    Center = Stars.empty() ? Plat::Vector3{} : sum / static_cast<float>(Stars.size());
    CenterN = Center.normalized();
}

void ConstellationInfo::UpdateLineCenter()
{
    Plat::Vector3 sum;
    int n = 0;
    for (const StarInfo* s : LineStars) {
        // Breaks carry a zero position and would pull the mean toward the origin. A star drawn
        // twice counts twice: the path P, Q, P gives (2P + Q) / 3.
        if (s->ID_Hyg == 0) continue;
        sum = sum + s->Pos3D;
        ++n;
    }
    LineStarsCenter = n == 0 ? Plat::Vector3{} : sum / static_cast<float>(n);
    LineStarsCenterN = LineStarsCenter.normalized();
}

void ConstellationInfo::CreateConstLineDataFromLine(std::string_view line, const std::vector<StarInfo>& stars)
{
    LineStars.clear();
    std::vector<std::string_view> parts;
    Split(line, parts);
    for (std::string_view p : parts) {
        int hyg = 0;
        const StarInfo* found = &Break();
        // Empty, unreadable and zero ids keep the break chosen above, so each part yields one
        // entry.
        if (!p.empty() && ParseInt(p, hyg) && hyg != 0) {
            const auto member = std::find_if(Stars.begin(), Stars.end(),
                                             [hyg](const StarInfo* s) { return s->ID_Hyg == hyg; });
            if (member != Stars.end()) {
                found = *member;
            } else {
                // A figure may run through a star of another constellation, so the whole list is
                // searched when the members do not have it.
                const auto any = std::find_if(stars.begin(), stars.end(),
                                              [hyg](const StarInfo& s) { return s.ID_Hyg == hyg; });
                if (any != stars.end()) found = &*any;
            }
        }
        LineStars.push_back(found);
    }
    UpdateLineCenter();
}

void ConstellationInfo::CreateConstLineDataFromKeys(const std::vector<int>& keys, const std::vector<StarInfo>& stars)
{
    LineStars.clear();
    LineStars.reserve(keys.size());
    for (int k : keys) {
        // Keys out of range, such as -1, become breaks, and so does a record whose ID_Hyg is 0.
        const bool valid = k >= 0 && k < static_cast<int>(stars.size()) && stars[static_cast<std::size_t>(k)].ID_Hyg != 0;
        LineStars.push_back(valid ? &stars[static_cast<std::size_t>(k)] : &Break());
    }
    UpdateLineCenter();
}

void ConstellationInfo::CreateConstNamesFromLine(std::string_view line)
{
    std::vector<std::string_view> parts;
    Split(line, parts);
    // Names whose field is absent keep their old value.
    if (parts.size() > 0) nameLatinAbr = std::string(parts[0]);
    if (parts.size() > 1) nameLatin = std::string(parts[1]);
    if (parts.size() > 2) nameLatinGenitive = std::string(parts[2]);
}

// --- StarsList ---------------------------------------------------------------

StarsList* StarsList::A = nullptr;
Plat::Event<> StarsList::OnUpdateConstellationNames;
bool StarsList::constellationNamesInLatin = true;
std::string StarsList::currentLanguageCode;

// The list made last becomes the one the static accessors use.
StarsList::StarsList() { A = this; }

StarsList::~StarsList()
{
    // A newer list may have taken over A already; then it must stay.
    if (A == this) A = nullptr;
}

namespace {
std::vector<StarInfo>& NoStars()
{
    // Callers get a writable reference, so it is emptied on each call in case an earlier caller
    // added to it.
    static std::vector<StarInfo> none;
    none.clear();
    return none;
}
std::vector<int>& NoKeys()
{
    static std::vector<int> none;
    none.clear();
    return none;
}
}  // namespace

std::vector<StarInfo>& StarsList::Stars() { return A ? A->stars : NoStars(); }
const std::vector<int>& StarsList::StarKeysIndi() { return A ? A->starKeysIndi : NoKeys(); }
const std::vector<int>& StarsList::StarKeysMain() { return A ? A->starKeysMain : NoKeys(); }
const std::vector<int>& StarsList::StarKeysNamed() { return A ? A->starKeysNamed : NoKeys(); }
const std::vector<int>& StarsList::StarKeysNamedBayer() { return A ? A->starKeysNamedBayer : NoKeys(); }
std::vector<ConstellationInfo>& StarsList::Constellations()
{
    static std::vector<ConstellationInfo> none;
    if (!A) {
        none.clear();
        return none;
    }
    return A->constellations;
}

ActionValue<int>& StarsList::LimitCount()
{
    static ActionValue<int> detached;
    if (!A) return detached;
    // The pointer is set before UpdateLimitCountAuto runs, because that calls LimitCount again;
    // otherwise the two would call each other without end.
    if (!A->_limitCount) {
        A->_limitCount = std::make_unique<ActionValue<int>>(static_cast<int>(A->stars.size()));
        A->UpdateLimitCountAuto();
    }
    return *A->_limitCount;
}

ActionValue<bool>& StarsList::LimitCountAuto()
{
    static ActionValue<bool> detached{true};
    if (!A) return detached;
    if (!A->_limitCountAuto) {
        A->_limitCountAuto = std::make_unique<ActionValue<bool>>(true);
        // Switching the mode applies or forgets the level through this handler instead of waiting
        // for the next LateUpdate.
        A->_limitCountAuto->change += {A, &StarsList::UpdateLimitCountAuto};
    }
    return *A->_limitCountAuto;
}

int StarsList::GetLimitCountFromQualityLevel()
{
    const int level = Plat::QualitySettings::GetQualityLevel();
    const int limit = level > 3 ? 6000 : level > 1 ? 3000 : 1500;
    // With 4200 stars, level 4 gives 4200 instead of 6000.
    return std::min(limit, static_cast<int>(Stars().size()));
}

void StarsList::UpdateLimitCountAuto()
{
    if (LimitCountAuto().v()) {
        const int level = Plat::QualitySettings::GetQualityLevel();
        // Runs each frame, so an unchanged level must leave at once; a limit set by hand then also
        // stands until the level changes.
        if (level == qualityLevelAuto) return;
        // Recorded before LimitCount is called: on first use that calls back here, and the inner
        // call then finds nothing to do.
        qualityLevelAuto = level;
        LimitCount().v(GetLimitCountFromQualityLevel());
    } else {
        // Forgetting the level makes a later return to automatic mode apply the limit even if the
        // quality never changed.
        qualityLevelAuto = -1;
    }
}

void StarsList::SetConstellationNamesInLatin(bool latin)
{
    if (latin == constellationNamesInLatin) return;
    constellationNamesInLatin = latin;
    UpdateConstellationNames(true);
}

void StarsList::UpdateConstellationNames(bool update)
{
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    std::vector<ConstellationInfo>& all = Constellations();
    // Translations are fetched again only when the language code changes. Listeners hear of it
    // only if localized names are on show, since Latin ones look the same in any language.
    if (code != currentLanguageCode) {
        currentLanguageCode = code;
        for (ConstellationInfo& c : all) c.nameLocalized = c.GetNameLocalized();
        if (!constellationNamesInLatin) update = true;
    }
    for (ConstellationInfo& c : all) c.nameActual = constellationNamesInLatin ? c.nameLatin : c.nameLocalized;
    if (update && !OnUpdateConstellationNames.Empty()) OnUpdateConstellationNames();
}

// Safe to repeat, but it rebuilds members only: figures in LineStars keep their old pointers and
// must be laid again after the star array changes.
void StarsList::Link()
{
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i].key = static_cast<int>(i);
        stars[i].list = this;
    }
    for (std::size_t i = 0; i < constellations.size(); ++i) {
        constellations[i].id = static_cast<int>(i);
        constellations[i].CreateDataFromStars(stars);
    }
}

void StarsList::ResetStatics()
{
    // Dropping the listeners too keeps one test's handlers from being called in the next.
    constellationNamesInLatin = true;
    currentLanguageCode.clear();
    OnUpdateConstellationNames.Clear();
}

void StarsList::OnLanguage() { UpdateConstellationNames(false); }

void StarsList::OnEnable()
{
    auto& changed = Plat::Localization::Instance().OnLocalizeEvent;
    // Removing first keeps a second enable from subscribing twice.
    changed -= {this, &StarsList::OnLanguage};
    changed += {this, &StarsList::OnLanguage};
}

void StarsList::OnDisable() { Plat::Localization::Instance().OnLocalizeEvent -= {this, &StarsList::OnLanguage}; }

// The localization service would otherwise keep a handler bound to a destroyed list.
void StarsList::OnDestroy() { Plat::Localization::Instance().OnLocalizeEvent -= {this, &StarsList::OnLanguage}; }

// Checked each frame, so a quality change is picked up without an event of its own.
void StarsList::LateUpdate() { UpdateLimitCountAuto(); }

}  // namespace CaelixControl
