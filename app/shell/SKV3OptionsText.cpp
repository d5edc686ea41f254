// The settings in text: each value's text form, the whole settings' text form
// and the keepsake copy, and the restart snapshot.
#include "app/shell/SKV3Options.h"

#include "app/shell/SKV3Engine.h"
#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/services/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "render/ModelPlanetSphere.h"
#include "render/SphereLines.h"
#include "sky/ConstellationsControl.h"
#include "sky/SphereGrid.h"
#include "sky/StarsGroup.h"
#include "startup/CameraDeviceOrientation.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/interact/BodyDrag.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/BodyTopicsVisibility.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/overlays/SphereGridAddon.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractMove.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Caelix::SKV3 {

namespace {

// The result is a view into the caller's text and lives no longer than it. The casts matter:
// isspace is undefined for negative char values, which bytes above 127 can be.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The split of `text` on `sep`, empty parts kept, into `out` (cleared).
void Split(std::string_view text, std::string_view sep, std::vector<std::string_view>& out)
{
    // A text without the separator gives one part, and an empty text one empty part. The parts are
    // views into the text. The separator must not be empty, or the search would find the same
    // place forever.
    out.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(sep, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return;
        }
        out.push_back(text.substr(from, at - from));
        from = at + sep.size();
    }
}

}  // namespace

// ---- Values ---------------------------------------------------------------------------

void SKV3Options::OptionsValue::DeserializeValue(std::string_view text)
{
    // A refused text is logged and leaves the value as it was, as both ReadValue overrides assign
    // only after the text has passed.
    if (!ReadValue(text)) Plat::Log::Error(ValueError());
}

bool SKV3Options::OptionsValue::ReadValue(std::string_view text)
{
    (void)text;
    return false;
}

const char* SKV3Options::OptionsValue::ValueError() const
{
    return "SKV3Options Value DeserializeValue Error - Needs to Override";
}

// Takes "name=value" with exactly one "=". False without a log line means the item belongs to
// another setting; true means the name matched, even when the value was then refused and logged.
bool SKV3Options::OptionsValue::TryDeserializeString(std::string_view item)
{
    const std::size_t eq = item.find('=');
    if (item.empty() || eq == std::string_view::npos || item.find('=', eq + 1) != std::string_view::npos) {
        Plat::Log::Error("SKV3Options Value TryDeserializeString Error");
        return false;
    }
    if (item.substr(0, eq) != name) return false;
    DeserializeValue(item.substr(eq + 1));
    return true;
}

// ReadValue takes these words in any letter case, with spaces around them.
std::string SKV3Options::OptionsBool::SerializeString() const { return name + "=" + (_v ? "True" : "False"); }

bool SKV3Options::OptionsBool::ReadValue(std::string_view text)
{
    const std::string_view t = Trim(text);
    if (EqualsNoCase(t, "true")) {
        _v = true;
    } else if (EqualsNoCase(t, "false")) {
        _v = false;
    } else {
        return false;
    }
    return true;
}

const char* SKV3Options::OptionsBool::ValueError() const { return "SKV3Options ValueBool DeserializeValue Error"; }

std::string SKV3Options::OptionsFloat::SerializeString() const
{
    char buf[32];
    // Without a precision to_chars writes the shortest text that reads back as the same float, and
    // it ignores the locale, so the decimal mark is a point everywhere. It adds no terminating
    // zero, hence the string built from the range.
    const auto r = std::to_chars(buf, buf + sizeof(buf), _v);
    return name + "=" + std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

bool SKV3Options::OptionsFloat::ReadValue(std::string_view text)
{
    const std::string_view t = Trim(text);
    float value = 0.0f;
    // The number must fill the whole trimmed text: "0.5x" stops before the end and is refused. The
    // range test is written so that NaN fails it too.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    // Every number setting is a schematic size, a blend from 0 to 1: a value
    // outside it (or not a number) would reach the sizes of the bodies.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !(value >= 0.0f && value <= 1.0f))
        return false;
    _v = value;
    return true;
}

const char* SKV3Options::OptionsFloat::ValueError() const { return "SKV3Options ValueFloat DeserializeValue Error"; }

// ---- Snapshot holder --------------------------------------------------------------------

SKV3Options::SerializedOptionsObject* SKV3Options::SerializedOptionsObject::GetOrCreate()
{
    // One holder serves all engines: the first call creates it and later calls find it through the
    // static A.
    if (SerializedOptionsObject* a = A.get()) return a;
    Plat::SceneObject* o = Plat::Scene::Current().CreateObject("SerializedOptions");
    SerializedOptionsObject* holder = o->AddComponent<SerializedOptionsObject>();
    // The holder must outlive the scene it was made in, or the snapshot would be gone when a
    // restart loads the scene again.
    o->DontDestroyOnLoad();
    A = holder;
    return holder;
}

// ---- Text form --------------------------------------------------------------------------

std::string SKV3Options::SerializeString() const
{
    // Gives items such as "a=True|b=0.5", with no bar at either end as long as the names have
    // none; SerializeSnapshot refuses a section with a bar at its end.
    std::string out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i) out += '|';
        out += all[i]->SerializeString();
    }
    return out;
}

// Items are applied one by one as they are read, so a bad item does not undo or stop the others. A
// setting the text does not name keeps its value, and of two items with one name the later good
// one wins.
void SKV3Options::DeserializeString(std::string_view text)
{
    if (text.empty()) {
        Plat::Log::Error("SKV3Options ValueBool DeserializeValue Error");
        return;
    }
    // Each bad item is logged once, with its number and where it starts,
    // and only the first few of them: a long damaged text logs a few lines.
    std::size_t bad = 0;
    // Counts every bad item but logs only the first MaxLoggedBadItems; the count is needed for the
    // closing line.
    const auto report = [&bad](const char* what, std::size_t number, std::size_t at, std::string_view item) {
        if (++bad > MaxLoggedBadItems) return;
        constexpr std::size_t shown = 60;
        std::string_view part = item.substr(0, shown);
        // Cut on a character boundary.
        if (part.size() < item.size()) {
            // Looks at the first byte left out: if it is a UTF-8 continuation byte, the cut lies
            // inside a character. With a two-byte character at bytes 59 and 60 the part shrinks to
            // 59 bytes.
            while (!part.empty() && (static_cast<unsigned char>(item[part.size()]) & 0xC0) == 0x80)
                part.remove_suffix(1);
        }
        Plat::Log::Error("{} [item {}, byte {}] [{}{}]", what, number, at, part,
                         part.size() < item.size() ? "..." : "");
    };
    std::size_t from = 0;
    std::size_t number = 0;
    // The test is "<=" so that a bar at the end still yields a last, empty item: "a=True|" reports
    // item 2 at byte 7. For the last item the next start is one past the size, which ends the
    // loop.
    while (from <= text.size()) {
        std::size_t at = text.find('|', from);
        if (at == std::string_view::npos) at = text.size();
        const std::string_view item = text.substr(from, at - from);
        ++number;
        const std::size_t eq = item.find('=');
        if (item.empty() || eq == std::string_view::npos || item.find('=', eq + 1) != std::string_view::npos) {
            report("SKV3Options Value TryDeserializeString Error", number, from, item);
        } else if (OptionsValue* o = Find(item.substr(0, eq))) {
            // Calls ReadValue and not DeserializeValue, which would log the same error a second
            // time without its place.
            if (!o->ReadValue(item.substr(eq + 1))) report(o->ValueError(), number, from, item);
        } else {
            report("SKV3Options: unknown setting", number, from, item);
        }
        from = at + 1;
    }
    if (bad > MaxLoggedBadItems)
        Plat::Log::Error("SKV3Options: and {} more bad items in the settings text", bad - MaxLoggedBadItems);
}

SKV3Options::OptionsValue* SKV3Options::Find(std::string_view name) const
{
    // Names are compared exactly, case included. The method is const, yet the setting it returns
    // can be changed.
    for (OptionsValue* o : all) {
        if (o->name == name) return o;
    }
    return nullptr;
}

void SKV3Options::SaveKeepsakeValues() const
{
    // Overwrites the one keepsake copy, stored under a single key; Save then asks the store to
    // write it out.
    Plat::PlayerPrefs::SetString(SavedOptionsKey, SerializeString());
    Plat::PlayerPrefs::Save();
}

void SKV3Options::LoadKeepsakeValues()
{
    if (!HasKeepsakeValuesSaved()) {
        Plat::Log::Error("error trying to load skv3 options while no options saved");
        return;
    }
    // This sets the values only; ApplyOptionsValues is not called here as it is in ApplySnapshot.
    DeserializeString(Plat::PlayerPrefs::GetString(SavedOptionsKey));
}

bool SKV3Options::HasKeepsakeValuesSaved() { return Plat::PlayerPrefs::HasKey(SavedOptionsKey); }

// ---- Restart snapshot -------------------------------------------------------------------------

std::string SKV3Options::SerializeSnapshot() const
{
    // The order is fixed: target, date, active add-ons, screen history, settings. ApplySnapshot
    // reads by position, so both must change together.
    std::array<std::string, 5> parts;
    if (View* v = view()) parts[0] = v->target().SerializeString();
    if (SKV3Engine* e = engine.get(); e && e->date) parts[1] = e->date->SerializeString();
    if (ViewAddons::ViewAddonsList* l = addons()) parts[2] = l->SerializeActiveAddons();
    if (screenHistory) parts[3] = screenHistory->SerializeString();
    parts[4] = SerializeString();
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // A "|" at either end would merge into the separator.
        if (p.find(SnapshotSeparator) != std::string::npos || (!p.empty() && (p.front() == '|' || p.back() == '|'))) {
            Plat::Log::Error("SKV3Options Serialization Error: a section would hold the separator [section] [{}]",
                             i + 1);
            // A section that cannot be split again voids the whole snapshot. The empty text then
            // makes IsLoadAvalilable answer false.
            return {};
        }
        // The separator is written for empty sections too, so a missing view or date still leaves
        // five parts.
        if (i) out += SnapshotSeparator;
        out += p;
    }
    return out;
}

void SKV3Options::SerializeAndSave()
{
    SerializedOptionsObject* holder = SerializedOptionsObject::GetOrCreate();
    // Replaces the earlier snapshot even when the new one came out empty. It is held in memory by
    // the holder, not in PlayerPrefs.
    holder->data = SerializeSnapshot();
}

bool SKV3Options::IsLoadAvalilable()
{
    const SerializedOptionsObject* a = SerializedOptionsObject::A.get();
    return a && !a->data.empty();
}

void SKV3Options::LoadAndApply()
{
    const SerializedOptionsObject* a = SerializedOptionsObject::A.get();
    if (!a || a->data.empty()) {
        Plat::Log::Error("SKV3Options Deserialization Error");
        return;
    }
    // ApplySnapshot works on views into this text, so it gets a copy that stays valid even if the
    // holder's data is replaced while the parts are applied.
    const std::string text = a->data;
    ApplySnapshot(text);
}

bool SKV3Options::ApplySnapshot(std::string_view text)
{
    std::vector<std::string_view> parts;
    Split(text, SnapshotSeparator, parts);
    // Checked before anything is touched: a text with the wrong number of parts changes nothing.
    if (parts.size() != 5) {
        Plat::Log::Error("SKV3Options Deserialization Error");
        return false;
    }
    View* v = view();
    // Each section goes to its object if that exists now and is dropped otherwise.
    if (v) v->target().DeserializeString(parts[0], v);
    if (SKV3Engine* e = engine.get(); e && e->date) e->date->DeserializeString(parts[1]);
    if (ViewAddons::ViewAddonsList* l = addons()) l->DeserializeActiveAddons(parts[2]);
    if (screenHistory) screenHistory->DeserializeString(parts[3]);
    DeserializeString(parts[4]);
    // Runs after the settings are read, since both calls work from the restored values. The result
    // is true even if single settings were refused; those are only logged.
    UpdateCurrentPresetOptions();
    ApplyOptionsValues(false);
    return true;
}

}  // namespace Caelix::SKV3
