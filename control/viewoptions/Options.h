#pragma once

#include <memory>
#include <string>
#include <vector>

#include "control/widgets/observable/UI_Stats_Value.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class OptionsValueControl;

// The display settings of one view of the Control front end: named boolean
// switches, each observable, tied together by master, radio and combined
// groups. A set sits beside its view; the view attaches the set's listeners
// while it is enabled, so the switches of a disabled view still hold their
// values and still drive their groups. Main thread only; the groups' freeze
// flags are the whole protection against re-entrance.
class Options : public Plat::Behaviour {
public:
    // One switch. A write that changes it runs, in order: the `change`
    // handlers (the groups, in the order they subscribed), `changeBool` with
    // the new value (the view's handlers see the state after the groups
    // reacted), then every live on-screen control that shows it.
    class Value : public UI_Stats_Value {
    public:
        using EventBool = Plat::Event<bool>;

        explicit Value(std::string switchName) : name(std::move(switchName)) {}
        Value(const Value&) = delete;
        Value& operator=(const Value&) = delete;

        const std::string name;
        EventBool changeBool;
        // The controls that show this switch (wired with the screens; may be
        // empty; destroyed ones are skipped).
        std::vector<Plat::Ref<OptionsValueControl>> ui;

        using UI_Stats_Value::v;
        void v(bool value) override;
        // Re-sends the switch as if it had changed: groups, changeBool,
        // controls.
        void sendUpdates() override;

    private:
        void NotifyBoolAndControls();
    };

    // The saved state of one switch.
    struct ValueSerialized {
        std::string name;
        bool v = false;
    };

    // A master switch over child switches. A child turned on turns the master
    // on (autoEnableMaster); the last child turned off turns it off
    // (autoDisableMaster). The master turned off remembers the children and
    // turns them off; turned on, it restores the remembered ones (all of them
    // when none was remembered on and autoDisableMaster is set). The switches
    // must outlive the group.
    class OptionsListWithMaster {
    public:
        OptionsListWithMaster(Value& masterValue, bool autoEnable, bool autoDisable, std::vector<Value*> children);
        ~OptionsListWithMaster();
        OptionsListWithMaster(const OptionsListWithMaster&) = delete;
        OptionsListWithMaster& operator=(const OptionsListWithMaster&) = delete;

        bool autoEnableMaster;
        bool autoDisableMaster;
        Value* master;
        std::vector<Value*> values;
        std::vector<bool> valuesSave;
        bool freeze = false;

        void Save();
        void Restore();

    private:
        void OnChildChange();
        void OnMasterChange();
    };

    // A radio group: a member turned on turns every other member off; no
    // member on is a valid state. One freeze flag for every radio group.
    class OptionsOnlyOne {
    public:
        explicit OptionsOnlyOne(std::vector<Value*> members);
        ~OptionsOnlyOne();
        OptionsOnlyOne(const OptionsOnlyOne&) = delete;
        OptionsOnlyOne& operator=(const OptionsOnlyOne&) = delete;

        std::vector<Value*> values;
        static inline bool freeze = false;

    private:
        void OnChange(std::size_t index);
    };

    // One setting shared by several views: a member's change is carried to
    // every member. One freeze flag for every combined group, so a change that
    // the propagation causes in another combined group's member is not
    // carried on to that member's partners.
    class OptionsCombined {
    public:
        explicit OptionsCombined(std::vector<Value*> members);
        ~OptionsCombined();
        OptionsCombined(const OptionsCombined&) = delete;
        OptionsCombined& operator=(const OptionsCombined&) = delete;

        std::vector<Value*> values;
        static inline bool freeze = false;

    private:
        void OnChange(std::size_t index);
    };

    // The set's switches in declaration order (filled by the concrete set).
    std::vector<Value*> options;

    virtual void ResetDefaults() {}
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    // Re-sends every switch, in order.
    virtual void UpdateValues();

    std::vector<ValueSerialized> SerializeValuesToArray() const;
    // Sets each switch from the first saved entry of its name (exact match);
    // switches without an entry keep their value, unknown names are ignored.
    void DeserializeValuesFromArray(const std::vector<ValueSerialized>& saved);

    // The switch of that name, or null.
    Value* Find(const std::string& switchName) const;
};

// What an on-screen control that shows a switch offers the switch: a refresh
// after each change and re-send. The options toggles derive from it.
class OptionsValueControl : public Plat::Behaviour {
public:
    virtual void UpdateFromOptions(Options::Value& value) = 0;

protected:
    OptionsValueControl() = default;
};

}  // namespace CaelixControl
