/*
 * Recorder appends a "who:Call" string for each lifecycle call it overrides, and all recorders
 * write to one process-wide list, so a test can compare the order of calls across several
 * components. A test may set a hook to act from inside some of these calls. TakeJournal hands over
 * what has gathered and starts the list afresh.
 */
#pragma once
// Test components that write their lifecycle calls into a shared journal.

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace CoreTest {

inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Plat::Behaviour {
public:
    std::string label;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

protected:
    std::string Who() const { return label.empty() ? name() : label; }
    void Awake() override
    {
        // Written before the hook runs, so whatever the hook sets off is journaled after this
        // entry.
        Journal().push_back(Who() + ":Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Journal().push_back(Who() + ":OnEnable"); }
    void Start() override
    {
        Journal().push_back(Who() + ":Start");
        if (onStart) onStart(*this);
    }
    void Update() override
    {
        Journal().push_back(Who() + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override
    {
        Journal().push_back(Who() + ":LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { Journal().push_back(Who() + ":OnDisable"); }
    void OnDestroy() override
    {
        Journal().push_back(Who() + ":OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool p) override { Journal().push_back(Who() + (p ? ":Pause" : ":Resume")); }
};

// Entries nobody takes stay for the next caller, even across tests.
inline std::vector<std::string> TakeJournal()
{
    std::vector<std::string> out;
    out.swap(Journal());
    return out;
}

}  // namespace CoreTest
