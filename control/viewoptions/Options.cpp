/*
 * Carries a write to a boolean switch on to its groups, its handlers and the controls that show
 * it. A group subscribes to its switches' `change` event and answers by writing other switches,
 * which then send their own changes. The freeze flag stops a group from reacting to the writes it
 * makes itself. Loading a saved set goes through the same writes, so the groups react to it as
 * well.
 */
#include "control/viewoptions/Options.h"

#include <cstdint>

namespace CaelixControl {

void Options::Value::v(bool value)
{
    // An equal write ends here, which also ends the chain when a group writes a value its member
    // already holds.
    if (value == UI_Stats_Value::v()) return;
    UI_Stats_Value::v(value);
    NotifyBoolAndControls();
}

void Options::Value::sendUpdates()
{
    UI_Stats_Value::sendUpdates();
    NotifyBoolAndControls();
}

void Options::Value::NotifyBoolAndControls()
{
    // The value is read again instead of being passed in, since a `change` handler may have
    // written the switch once more.
    changeBool(UI_Stats_Value::v());
    // A refresh may rewire the list; walk by index over what is there.
    for (std::size_t i = 0; i < ui.size(); ++i) {
        Plat::Ref<OptionsValueControl> control = ui[i];
        if (control) control->UpdateFromOptions(*this);
    }
}

// ---- master group ----

Options::OptionsListWithMaster::OptionsListWithMaster(Value& masterValue, bool autoEnable, bool autoDisable,
                                                      std::vector<Value*> children)
    : autoEnableMaster(autoEnable), autoDisableMaster(autoDisable), master(&masterValue), values(std::move(children))
{
    master->change.Add({this, &OptionsListWithMaster::OnMasterChange});
    for (Value* child : values) child->change.Add({this, &OptionsListWithMaster::OnChildChange});
    valuesSave.assign(values.size(), false);
    Save();
}

Options::OptionsListWithMaster::~OptionsListWithMaster()
{
    master->change.Remove({this, &OptionsListWithMaster::OnMasterChange});
    for (Value* child : values) child->change.Remove({this, &OptionsListWithMaster::OnChildChange});
}

void Options::OptionsListWithMaster::Save()
{
    for (std::size_t i = 0; i < values.size(); ++i) valuesSave[i] = values[i]->v();
}

// Needs freeze set by the caller. Otherwise the first child that changes runs OnChildChange, whose
// Save overwrites the remembered states not yet restored.
void Options::OptionsListWithMaster::Restore()
{
    if (autoDisableMaster) {
        bool any = false;
        for (bool saved : valuesSave) any = any || saved;
        if (!any) valuesSave.assign(values.size(), true);
    }
    for (std::size_t i = 0; i < values.size(); ++i) values[i]->v(valuesSave[i]);
}

void Options::OptionsListWithMaster::OnChildChange()
{
    if (freeze) return;
    freeze = true;
    bool anyOn = false;
    for (Value* child : values) {
        if (child->v()) {
            anyOn = true;
            break;
        }
    }
    // Without the freeze this write would run Restore. With names just turned on and {off, off}
    // remembered, that would turn names off again, or turn every child on when autoDisableMaster
    // is set.
    if (anyOn && autoEnableMaster) master->v(true);
    if (!anyOn && autoDisableMaster) master->v(false);
    Save();
    freeze = false;
}

void Options::OptionsListWithMaster::OnMasterChange()
{
    if (freeze) return;
    freeze = true;
    if (master->v()) {
        Restore();
    } else {
        // Saved before the children go off, or only "off" would be remembered. Their nested
        // OnChildChange calls return at the freeze and leave the memory alone.
        Save();
        for (Value* child : values) child->v(false);
    }
    freeze = false;
}

// ---- radio and combined groups ----

namespace {
template <class Group, class F>
void SubscribeMembers(Group* group, const std::vector<Options::Value*>& members, F onChange)
{
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->change.Add({group, static_cast<std::uintptr_t>(i), [group, i, onChange] { (group->*onChange)(i); }});
}
template <class Group, class F>
void UnsubscribeMembers(Group* group, const std::vector<Options::Value*>& members, F)
{
    // Group and index identify the handler; the callable given here is empty. The list must
    // therefore keep its length and order from subscribing to this point.
    for (std::size_t i = 0; i < members.size(); ++i)
        members[i]->change.Remove({group, static_cast<std::uintptr_t>(i), [] {}});
}
}  // namespace

Options::OptionsOnlyOne::OptionsOnlyOne(std::vector<Value*> members) : values(std::move(members))
{
    SubscribeMembers(this, values, &OptionsOnlyOne::OnChange);
}

Options::OptionsOnlyOne::~OptionsOnlyOne() { UnsubscribeMembers(this, values, &OptionsOnlyOne::OnChange); }

void Options::OptionsOnlyOne::OnChange(std::size_t index)
{
    if (freeze) return;
    freeze = true;
    // A member turned off leaves the others alone. From {on, off, off}, turning index 1 on writes
    // off to 0 and 2, giving {off, on, off}.
    if (values[index]->v()) {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (i != index) values[i]->v(false);
    }
    freeze = false;
}

Options::OptionsCombined::OptionsCombined(std::vector<Value*> members) : values(std::move(members))
{
    SubscribeMembers(this, values, &OptionsCombined::OnChange);
}

Options::OptionsCombined::~OptionsCombined() { UnsubscribeMembers(this, values, &OptionsCombined::OnChange); }

void Options::OptionsCombined::OnChange(std::size_t index)
{
    if (freeze) return;
    freeze = true;
    const bool value = values[index]->v();
    for (Value* member : values) member->v(value);
    freeze = false;
}

// ---- the set ----

void Options::UpdateValues()
{
    for (std::size_t i = 0; i < options.size(); ++i) options[i]->sendUpdates();
}

std::vector<Options::ValueSerialized> Options::SerializeValuesToArray() const
{
    std::vector<ValueSerialized> out;
    out.reserve(options.size());
    for (const Value* value : options) out.push_back({value->name, value->v()});
    return out;
}

void Options::DeserializeValuesFromArray(const std::vector<ValueSerialized>& saved)
{
    for (Value* value : options) {
        for (const ValueSerialized& entry : saved) {
            if (entry.name == value->name) {
                // Written in `options` order with the groups reacting in between, so a later
                // switch's entry overrides what a group made of an earlier one.
                value->v(entry.v);
                break;
            }
        }
    }
}

Options::Value* Options::Find(const std::string& switchName) const
{
    for (Value* value : options)
        if (value->name == switchName) return value;
    return nullptr;
}

}  // namespace CaelixControl
