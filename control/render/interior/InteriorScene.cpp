/*
 * Builds the interior scene: shared sources first, then one hidden cut-away model per body with
 * its layers ordered from the centre outward, and last the geometry. Layer data comes from the
 * static PlanetStructureSource::Layers, which is filled here if still empty. Materials and layer
 * lists must be set on the models before the geometry step runs, and the hub receives the scene
 * only once it is complete.
 */
#include "control/render/interior/InteriorScene.h"

#include "control/render/interior/PlanetStructureSource.h"
#include "control/render/interior/SC_PlanetStructure.h"
#include "control/render/interior/SC_PlanetStructure_Materials.h"
#include "control/scene/Control.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/ReflectionProbe.h"
#include "render/PlanetStructure.h"
#include "render/base/CubeSphereSource.h"

namespace CaelixControl {

std::string StructureObjectName(const std::string& bodyName) { return "Structure_" + bodyName; }

SC_PlanetStructure* AddPlanetStructure(Plat::Scene& scene, Plat::SceneObject* parent)
{
    // Looks for a registered store and then for one in the scene, so that a second one is not
    // created.
    if (CubeSphereSource::A.get() == nullptr && scene.FindObjectOfType<CubeSphereSource>(true) == nullptr)
        scene.CreateObject("CubeSphereSource", parent)->AddComponent<CubeSphereSource>();

    Plat::SceneObject* root = scene.CreateObject("PlanetStructure", parent);
    // The main front end's interior data and layer textures, shared: the
    // layer lists come from it and the layer materials take its textures.
    if (Caelix::PlanetStructure::A.get() == nullptr) root->AddComponent<Caelix::PlanetStructure>();
    auto* structure = root->AddComponent<SC_PlanetStructure>();
    auto* materials = root->AddComponent<SC_PlanetStructure_Materials>();
    Plat::SceneObject* probe = scene.CreateObject("ReflectionProbe", root);
    probe->AddComponent<Plat::ReflectionProbe>();
    structure->reflection = &probe->transform();
    probe->SetActive(false);

    // A failed Init leaves the lists empty; every body is then skipped below, and a later call
    // tries to read again.
    if (PlanetStructureSource::Layers.empty()) PlanetStructureSource::Init();
    const SCSolarSystem* system = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    for (const PlanetStructureSource::BodyEntry& entry : PlanetStructureSource::Bodies()) {
        const std::vector<PlanetStructureLayer>* layers = PlanetStructureSource::Find(entry.name);
        // Also guarantees that layers->back() below has an element.
        if (layers == nullptr || layers->empty()) continue;
        Plat::SceneObject* modelObject = scene.CreateObject(StructureObjectName(entry.name), root);
        auto* model = modelObject->AddComponent<SC_PlanetStructure_Body>();
        model->BodySourceName = entry.name;
        // Without the solar system, or without a child of this name, BodySource is left as it was
        // and the model is still built.
        if (system != nullptr)
            if (Plat::SceneObject* bodyObject = system->sceneObject().Find(entry.name))
                model->BodySource = bodyObject->GetComponent<SolarBody>();
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const PlanetStructureLayer& data = (*layers)[i];
            Plat::SceneObject* layerObject =
                scene.CreateObject("Layer" + std::to_string(i) + "_" + data.kind, modelObject);
            auto* layer = layerObject->AddComponent<SC_PlanetStructure_Layer>();
            layer->Weight = data.weightKm;
            layer->Kind = data.kind;
            const Plat::MaterialHandle outer = materials->OuterMaterial(data.textureType);
            const Plat::MaterialHandle cut = materials->CutMaterial(data.textureType);
            // A full shell's six faces wear the outer material; a half's
            // fifth face is its cut.
            layer->SavedMaterials.assign(i == 0 ? 6 : 5, outer);
            // Layer 0 is the innermost and stays whole. For the Earth's four layers, the inner
            // core gets six outer materials, while the outer core, mantle and crust get five each
            // with the cut at index 4.
            if (i != 0) layer->SavedMaterials[4] = cut;
            model->Layers.push_back(layer);
        }
        // The last layer is the outermost, so the body's own surface and cut match its top layer,
        // the crust for the Earth.
        model->SavedBodyCutMaterial = materials->CutMaterial(layers->back().textureType);
        model->BodySurfaceMaterial = materials->OuterMaterial(layers->back().textureType);
        modelObject->SetActive(false);
    }
    // Runs after the loop, when all models have their layers and materials.
    structure->CreateAllBodyLayerModels();
    structure->ClearBody();
    if (Control::A != nullptr) Control::A->planetStructure = structure;
    Plat::Log::Info("[PlanetStructure] {} cut-away models built", structure->structureBodies.size());
    return structure;
}

}  // namespace CaelixControl
