#pragma once
// The view chooser's body pictures drawn by the solar system's picture
// stage: each picture holder gets a raw image showing the body's
// RenderBodyImage, sized to the holder. Installed by AddControlSearchScreens
// when no other picture hook is set. Main thread only.

namespace CaelixControl {

void InstallViewSelectPictures();

}  // namespace CaelixControl
