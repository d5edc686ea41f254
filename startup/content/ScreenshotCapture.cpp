/*
 * Gives the capture settings their field names, so that scene data can fill them. The capture type
 * is described by name, so renaming an entry here changes what scene data must say.
 */
#include "startup/content/ScreenshotCapture.h"

#include "platform/core/FieldList.h"

namespace Caelix {

void ScreenshotCapture::Describe(Plat::FieldList& f)
{
    f.Enum("captureType", &ScreenshotCapture::captureType,
           {{"SingleFrame", CaptureType::SingleFrame},
            {"VideoFrames", CaptureType::VideoFrames},
            {"VideoFramesAutoStart", CaptureType::VideoFramesAutoStart}});
    f.Add("folder", &ScreenshotCapture::folder);
    f.Add("fileName", &ScreenshotCapture::fileName);
    f.Add("superSize", &ScreenshotCapture::superSize);
    f.Add("videoFramesMax", &ScreenshotCapture::videoFramesMax);
}

}  // namespace Caelix
