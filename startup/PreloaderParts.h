#pragma once
// Pieces both front ends' start-up scenes share: the progress bar laid out
// under a rectangle (a dim track and its filled part, creeping on by itself
// while nothing reports progress) and the hand-over of the sound service's
// load to the start-up asset preload (the preload's library sits below the
// sound service). Main thread only.

namespace Plat {
class RectTransform;
}

class ControlSKV3AssetsPreloader;

namespace Caelix::PreloaderAddons {

class UIPreloaderBar;

// The bar "LoaderBar" at the bottom of `root`, 720 x 14 px, 140 px above
// the edge; creeping on. Its object is the bar's track.
UIPreloaderBar* BuildLoaderBar(Plat::RectTransform& root);

// Gives the preload the sound service's load when the service exists and
// the preload has none yet.
void HandAudioToAssetsPreloader(ControlSKV3AssetsPreloader& assets);

}  // namespace Caelix::PreloaderAddons
