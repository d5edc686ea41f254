#pragma once
// Caelix::SBundleTester: a content-tools component that opens the content
// package at `source` (a file) when it starts and builds the package's first
// asset below its own object. Assets that describe a scene object (a JSON
// object in the scene file's object form) are built with their children;
// any other kind of first asset, a missing file or a bad package is logged
// and nothing is built. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class SBundleTester : public Plat::Behaviour {
public:
    std::string source;
    // The object built from the first asset (null until then or on failure).
    Plat::Ref<Plat::SceneObject> built;

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;
};

}  // namespace Caelix
