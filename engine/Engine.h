#pragma once
// Caelix::Engine: the root component of the engine core. It holds the clock,
// the observer location, the one view, the maker of Earth satellites and the
// scene object under which every element lives. Set-up (InitEngine) checks
// and links the element tree, installs the date validator, starts the clock,
// the location, the unit system and the view; each frame step runs the
// location check, the clock and the view update, in this order.
//
// Each edition runs its own engine derived from this one; the engine switch
// activates exactly one. The derived engines override the four virtual
// operations (InitEngine, StartEngine, Update, ValidateDate) and call the
// base ones from within their own.
//
// Also keeps two preference-backed services: the allowed kind of network
// ("AllowedNetworkReachability") and the per-permission request status
// ("RequestedPermissionStatus_" + permission name).
// Main thread only; nothing here throws.

#include "engine/Element.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/time/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {

class Date;
class Geo;
class View;
class SatellitesMakerBase;

class Engine : public Plat::Behaviour {
public:
    enum class NetworkReachability : int { None = 0, Data = 1, Wifi = 2 };
    enum class RequestedPermissionStatus : int {
        Allowed = 0,
        Denied = 1,
        DeniedAndInformedBeforeRequest = 2,
        DeniedAndRequestSent = 3,
        DeniedAndInformedAfterRequest = 4,
    };

    static constexpr const char* VaultAllowedNetwork = "AllowedNetworkReachability";

    Engine();
    ~Engine() override;

    // The engine that completed InitEngine (null when none, or once its
    // object was destroyed).
    static Engine* Instance() { return instance_.get(); }

    // ---- Fields (set in the scene), in declaration order ------------------
    // Root of the scene objects that carry the elements.
    Plat::Ref<Plat::Transform> elementsHolder;
    // Objects switched on with this engine and off with it.
    std::vector<Plat::Ref<Plat::SceneObject>> engineSpecials;
    Plat::Ref<Date> date;
    Plat::Ref<Geo> geo;
    Plat::Ref<View> view;
    Plat::Ref<SatellitesMakerBase> satellitesMaker;
    // Frame number at which InitEngine ran; -1 before.
    int initFrame = -1;
    // The frame step runs only while on; the view groups' per-camera element
    // calls also do nothing while it is off.
    bool autoUpdate = true;
    // Frame-clock time of the last frame step; -1 before.
    float autoUpdateTime = -1.0f;

    // ---- Switching --------------------------------------------------------
    // Language codes, own object active, component enabled, specials active
    // in order, then InitEngine(true).
    void Activate();
    // Component disabled, specials inactive; the own object stays as it is.
    void Deactivate();

    // ---- Virtual operations, in slot order --------------------------------
    virtual void InitEngine(bool start);
    virtual void StartEngine();
    // (The frame step is Update, below.)
    // The clock's validator: true when no body in the focus chain, then in
    // the selection chain, lacks data at the date (UTC).
    virtual bool ValidateDate(Plat::DateTime dt);

    // ---- Date availability ------------------------------------------------
    // The own target of the first body without data at day number jd, first
    // in the view focus's chain, then in the pointer selection's; null when
    // none.
    const Element::Target* FindUnavailableJDateTarget(double jd) const;
    // Walks from `target` up the parents (bounded by the tree depth limit);
    // a group key without a created key child is skipped. Null when none.
    static const Element::Target* FindUnavailableJDateTargetInHierarchy(double jd, const Element::Target* target);

    // ---- Element checks (they only log) -----------------------------------
    static void ValidateElements(const std::vector<Element*>& elements);
    // Leaves out every body whose orbit component holds a value it cannot
    // compute with (Calc::FindBadField), so that the rest of the system still
    // draws: logs "Body [id] field [f] of [type] is out of range: the body is
    // left out", deactivates the body's scene object and drops it and the
    // elements under that object from `elements`.
    static void LeaveOutBodiesWithBadFields(std::vector<Element*>& elements);
    // A view whose focus body is missing (not in the scene, or left out)
    // would show nothing: logs "View focus [path] is missing: the view
    // falls back to [id]" and focuses the nearest body above it that
    // remains (its parent chain, else the objects of its path), else the
    // first body of `elements`.
    void EnsureViewFocus(const std::vector<Element*>& elements);
    static void AssignElementsChilds(const std::vector<Element*>& elements);
    void AssignExternalBundles();

    // ---- Network and permissions ------------------------------------------
    static NetworkReachability internetReachability();
    // First read: the stored preference, or Wifi stored when missing (or
    // not one of the three values).
    static NetworkReachability allowedNetwork();
    static void allowedNetwork(NetworkReachability value);
    static bool CheckNetworkAllowed();
    static std::string GetRequestedPermissionKey(std::string_view permission);
    static RequestedPermissionStatus GetRequestedPermissionStatus(std::string_view permission);
    static void SetRequestedPermissionStatus(std::string_view permission, RequestedPermissionStatus status);
    static void ClearRequestedPermissionStatus(std::string_view permission);

    static void Describe(Plat::FieldList& fields);

protected:
    // The frame step: only while active and enabled, autoUpdate on and this
    // engine is Instance: the automatic location check, the clock step, the
    // view update.
    void Update() override;

private:
    static void EnsureResetHook();

    static inline Plat::Ref<Engine> instance_;
    static inline bool allowedNetworkChecked = false;
    static inline NetworkReachability _allowedNetwork = NetworkReachability::Wifi;
};

}  // namespace Caelix
