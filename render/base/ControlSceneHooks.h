#pragma once
// ControlSceneHooks: the operations of the second front end's scene
// rendering that the cube-sphere store calls after it was rebuilt. The
// second front end installs them when it exists; until then they are
// empty and the calls do nothing.
//
//   recreateSpheres: each sphere model of its solar system clears its face
//   nodes, takes its level arrays from the store again, re-creates its faces
//   and sets level of detail 3.
//   createAllBodyLayerModels: every interior-structure body below its planet
//   structure, inactive ones included, creates its layer models.

#include <functional>

struct ControlSceneHooks {
    static inline std::function<void()> recreateSpheres;
    static inline std::function<void()> createAllBodyLayerModels;
};
