#pragma once
// Caelix::ViewGroup: one depth layer of the view. Its own platform camera
// draws only the group's render layer and clears only depth, so the groups
// stack on one image with the nearest (group 0) on top. The group holds the
// elements of this update in view order, their common near and far distance,
// and the unit its camera works in: 10^space metres. The scene's light
// sources are carried from group to group; each group dims a light by how
// much its own elements hide it, and lends out platform lights that light
// only its own layer.
//
// Cameras, camera holders, lights and light sources are made once and pooled.
// The scratch distances are shared by all groups. Main thread only.

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace Plat {
class Camera;
class Light;
class Transform;
}  // namespace Plat

namespace Caelix {

class Element;
class View;

// Passes the before-render and after-render calls of the camera on its
// scene object to its subscribers.
class ViewGroupCameraEvents : public Plat::Behaviour {
public:
    Plat::Event<Plat::Camera&> onPreRender;
    Plat::Event<Plat::Camera&> onPostRender;

protected:
    void OnPreCull() override;
    void OnPostRender() override;

private:
    Plat::Camera* OwnCamera() const;
};

class ViewGroup;

// What the layering knows of an element: the near and far distances it
// holds, what its viewGroup holds (get() and isAssigned()) and whether it
// is a proxy element.
struct ViewGroupElementBounds {
    float nearSize = 0.0f;
    int nearSpace = 0;
    float farSize = 0.0f;
    int farSpace = 0;
    ViewGroup* before = nullptr;
    bool beforeAssigned = false;
    bool proxy = false;
};

class ViewGroup : public Plat::Behaviour {
public:
    // A light-emitting element as this group sees it.
    class LightSource {
    public:
        Plat::Ref<Element> element;
        // Its light in this group, or null.
        Plat::Ref<Plat::Light> light;
        float intensityInGroup = 0.0f;
        float intensityOnCamera = 0.0f;
        bool checkActive = false;
    };

    ViewGroup();
    ~ViewGroup() override;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<View> view;
    Plat::Ref<Plat::Camera> camera;
    Plat::Ref<Plat::Transform> cameraHolder;
    // Platform layer index the group draws.
    int layer = 0;
    // Elements of this update, in view order.
    std::vector<Element*> elements;
    // Decimal exponent of the group's unit.
    int space = 0;
    MDist nearDist;
    MDist farDist;
    bool initDone = false;
    std::vector<LightSource*> lightSources;
    std::vector<LightSource*> lightSourcesPool;
    std::vector<Plat::Light*> lights;
    std::vector<Plat::Light*> lightsPool;
    std::vector<Element*> lightReceivers;
    // Filled on first use in a frame (LightChildsReceivingLight).
    std::vector<Element*> lightChildsReceivingLight;
    static MDist lightReceiverDistanceToLight;

    // True when the group holds exactly one element and it is a proxy element.
    bool isProxy() const;

    // ---- Operations ---------------------------------------------------------
    // Once per group object; later calls do nothing.
    void Init(View& view, int layerIndex, float cameraDepth);
    void SetLayerAndCameraDepth(int layerIndex, float cameraDepth);
    void Clear();
    // Clear without switching objects: the view's pool uses it for groups it
    // may take again in the same update, then calls SettleObjects once the
    // layering is done, so reused groups do not switch off and on each frame.
    void ClearForReuse();
    // A group in use keeps its camera holder on only when it took an element
    // (a proxy element alone does not switch it on); a group left in the pool
    // has its holder and its lights switched off.
    void SettleObjects(bool inUse);
    using ElementBounds = ViewGroupElementBounds;
    // True when the group takes the element (its viewGroup is then this group).
    bool AddElement(Element* element);
    // The same, with what the view's frame pass read of the element already.
    // Defined in engine/ViewGroupTake.h.
    inline bool AddElement(Element& element, const ElementBounds& bounds);
    // The camera's clip planes and the group's unit.
    void FinalizeNearFar();
    void OnPreRenderCamera(Plat::Camera& renderCamera);
    void OnPostRenderCamera(Plat::Camera& renderCamera);
    void SetVRScale(float scale);

    // Collects the group's light receivers and light-emitting elements; the
    // light passes below use what it collected.
    void InitLights();
    void ProcessLightsFromFarToNear(ViewGroup* farther);
    void ProcessLightsFromNearToFar(ViewGroup* nearer);
    void FinalizeLights();
    // Appends every light-using descendant of parent, depth first.
    static void FindLightReceivingChilds(Element* parent, std::vector<Element*>& list);
    // The lit descendants of this frame's light sources (walked once a frame).
    const std::vector<Element*>& LightChildsReceivingLight();
    LightSource* FindLightSourceByElement(const Element* element);
    LightSource* FindOrCreateLightSourceByElement(Element* element);
    LightSource* AddLightSouce();

private:
    static void FindLightReceivingChilds(Element* parent, std::vector<Element*>& list, int depth);
    // isProxy, inline (engine/ViewGroupTake.h, as the two below).
    inline bool IsProxyGroup() const;
    // The part of AddElement after the proxy rules.
    inline bool TakeRange(Element& element, float nearSize, int nearSpace, float farSize, int farSpace);
    // The element's viewGroup: this group when taken, else none.
    inline void SetElementGroup(Element& element, bool taken, ViewGroup* before, bool beforeAssigned);
    // The rare steps of TakeRange: the log of an infinite far distance, and
    // the camera holder on the first element taken and under stereo.
    void LogInfiniteFar();
    void PlaceHolderOnTake();
    void PlaceLight(LightSource& source);

    // The group's elements that emit light, in view order (InitLights).
    std::vector<Element*> lightSourceElements_;
    // The light sources' elements as InitLights found them, and whether
    // their lit descendants were gathered this frame.
    std::vector<Plat::Ref<Element>> lightChildsSources_;
    bool lightChildsFound_ = false;
    // Owns every light source ever made; the lists above point into it.
    std::vector<std::unique_ptr<LightSource>> lightSourceStore_;
    bool holderTaken_ = false;
};

}  // namespace Caelix
