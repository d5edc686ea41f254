#pragma once
// Caelix::ScreenshotCapture: capture settings carried on a scene object for
// the content tools; the app does nothing with them (the program's own
// --offscreen --out writes frames).

#include "platform/core/Behaviour.h"

#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix {

class ScreenshotCapture : public Plat::Behaviour {
public:
    enum class CaptureType : int { SingleFrame = 0, VideoFrames = 1, VideoFramesAutoStart = 2 };

    CaptureType captureType = CaptureType::SingleFrame;
    std::string folder;
    std::string fileName = "frame";
    int superSize = 0;
    int videoFramesMax = 1800;

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix
