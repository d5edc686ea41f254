#pragma once
// AudioVisualizationLines: a strip of spectrum bars that move with the
// playing music. The strip's rectangle is filled with bars `widthLine` wide
// and `widthGap` apart (a negative gap overlaps them); bar j covers a run of
// spectrum samples that grows with j (exponent `samplesRangePow`), so low
// bars take few samples and high bars many. Each frame with a current track
// the music's spectrum (channel 0, Blackman window) is read; a bar rises at
// once to its target and falls at most `reduceScaleYPS` per second, its
// colour going from `lineColorFrom` to `lineColorTo` with its height. There
// are never more bars than spectrum samples. Bars come from a pool; the
// layout is redone only when the width, the bar settings or the spectrum
// size change. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

#include <array>
#include <vector>

namespace Plat {
class RectTransform;
class Image;
}  // namespace Plat

class AudioVisualizationLines : public Plat::Behaviour {
public:
    std::vector<Plat::RectTransform*> columns;
    std::vector<Plat::RectTransform*> columnsPool;
    float widthLine = 4.0f;
    float widthGap = -1.0f;
    float scaleBand = 3000.0f;
    float scaleYLineMin = 0.025f;
    float scaleYLineMax = 1.5f;
    float reduceScaleYPS = 2.0f;
    Plat::Color lineColorFrom{1.0f, 165.0f / 255.0f, 0.0f, 1.0f};
    Plat::Color lineColorTo{1.0f, 100.0f / 255.0f, 0.0f, 1.0f};
    std::array<int, 4> samplesLengths{128, 256, 512, 1024};
    int samplesLengthKey = 3;
    float samplesRangePow = 4.0f;
    std::vector<float> samples;
    std::vector<int> columnSampleKeyFinish;
    float widthRectLast = -1.0f, widthLineLast = -1.0f, widthGapLast = -1.0f, samplesRangePowLast = -1.0f;

    // The layout for the rectangle's current width, when stale.
    void UpdateLayout();
    // The bars' heights from `samples` after `deltaTime` seconds.
    void ApplySamples(float deltaTime);
    // Destroys every bar, in use and pooled.
    void ClearColumnsAndPools();

protected:
    void LateUpdate() override;

private:
    Plat::RectTransform* TakeColumn();
    bool stale_ = true;
};
