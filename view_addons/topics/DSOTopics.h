#pragma once
// Caelix::ViewAddons::ScreenTopics::DSOTopic and DSOTopics: deep-sky object
// labels. The family labels the attached objects that are marked, asked for
// by other parts, or (showing all) major ones, or every one with
// `showAllDSOIncludingMinor`; plus the selected object when it is off the
// tree but on screen. Crowded labels yield by priority: marked, then asked
// for, then Messier major, then brighter, then nearer. Long names break
// onto a second line before words longer than three characters. Main
// thread only.

#include "engine/base/MSpace.h"
#include "sky/DSO.h"
#include "view_addons/topics/ElementTopicGeneric.h"
#include "view_addons/topics/ElementTopicsGeneric.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons::ScreenTopics {

class DSOTopics;

class DSOTopic : public ElementTopicGeneric<DSOTopic, DeepSpace::DSO*> {
public:
    static inline MSpace viewPosition;
    Plat::Ref<DeepSpace::DSO> dso;

    void UpdateTargetPosition() override;
    void UpdateTargetName() override;

    // The target of an object attached to its view: its camera-space
    // position, distance and radius; false (nothing set) when it is not
    // attached.
    static bool AttachedTarget(const DeepSpace::DSO& dso, Plat::Vector3& position, float& distance, float& radius);

    // The first word, then each further word after a line break when it is
    // longer than 3 characters (bytes of UTF-8 counted as characters by
    // code point), after a space otherwise. Runs of spaces count as one.
    static std::string BreakName(std::string_view name);

private:
    friend class DSOTopics;
    // The crowding priority, kept for the family's pass that worked it out.
    struct Priority {
        int rank = 2;        // 0 marked, 1 asked for, 2 neither
        bool known = false;  // the object is alive: major and mag hold
        bool major = false;
        float mag = 0.0f;
    };
    Priority priority_;
    unsigned priorityPass_ = 0;
};

class DSOTopics : public ElementTopicsGeneric<DSOTopic, DeepSpace::DSO*> {
public:
    std::vector<DeepSpace::DSO*> dsoNext;
    std::vector<DeepSpace::DSO*> dsoStat;
    bool showAllDSOIncludingMinor = false;
    std::vector<DeepSpace::DSO*> dsoManual;
    std::map<const void*, std::vector<DeepSpace::DSO*>> dictDSOManual;
    MSpace dsoSelViewPosition;

    void UpdateTopics() override;
    DSOTopic* CreateTopicID(DeepSpace::DSO* const& dso) override;
    int CompareTopicPriority(DSOTopic& topic1, DSOTopic& topic2, DeepSpace::DSO* const& dso1,
                             DeepSpace::DSO* const& dso2) override;
    int CompareSlotPriority(std::size_t i, std::size_t k) override;

    static DeepSpace::DSO* GetDSOFromTarget(const Element::Target& target);
    void AddDSOManual(const void* caller, DeepSpace::DSO* dso);
    void ClearDSOManual(const void* caller);
    void ClearDSOManual(const void* caller, DeepSpace::DSO* dso);

    static void Describe(Plat::FieldList& fields);

private:
    using Priority = DSOTopic::Priority;
    bool AnyCallerHolds(const DeepSpace::DSO* dso) const;
    Priority PriorityOf(DSOTopic& topic, DeepSpace::DSO* dso);
    // The priority of a listed object (alive), as PriorityOf finds it.
    Priority PriorityOfListed(DeepSpace::DSO& dso) const;
    static int ComparePriorities(const Priority& p1, const Priority& p2);

    TopicIndex<DeepSpace::DSO*> dsoNextIndex_;
    std::vector<char> listed_;
    std::vector<int> nextLabel_;
    // Number of the current pass (0: none yet) and whether one is running.
    unsigned pass_ = 0;
    bool inPass_ = false;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
