/*
 * Turns the music's spectrum into the heights and colours of a row of bars. LateUpdate first
 * brings the layout up to date, which sizes the sample buffer and assigns each bar its last
 * sample, then fills the buffer from the audio source and lets ApplySamples move the bars. columns
 * and columnSampleKeyFinish run in parallel and are rebuilt together, so they must not be changed
 * separately.
 */
#include "app/screens/audio/SKV3UIScreen_AudioPlayer_Visualization.h"

#include "platform/audio/AudioSource.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Time.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

Plat::Color Mix(Plat::Color a, Plat::Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

AudioMusic* Music()
{
    if (!Plat::TemplateRegistry::Global().Has(AudioManager::singletonTemplate)) return nullptr;
    AudioManager* audio = AudioManager::Instance();
    return audio ? audio->music : nullptr;
}

}  // namespace

// Reuses a pooled bar before creating one. The caller must activate and place it, since a pooled
// bar is inactive and still has its old position and size.
Plat::RectTransform* AudioVisualizationLines::TakeColumn()
{
    if (!columnsPool.empty()) {
        Plat::RectTransform* c = columnsPool.back();
        columnsPool.pop_back();
        return c;
    }
    Plat::SceneObject* o =
        Plat::SceneObject::Create("column_" + std::to_string(columns.size()), &sceneObject());
    auto* rt = o->AddComponent<Plat::RectTransform>();
    rt->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {widthLine, 0.0f}, {0.0f, 0.0f});
    o->AddComponent<Plat::Image>()->color(lineColorFrom);
    return rt;
}

void AudioVisualizationLines::UpdateLayout()
{
    samplesLengthKey = std::clamp(samplesLengthKey, 0, int(samplesLengths.size()) - 1);
    const std::size_t size = std::size_t(samplesLengths[std::size_t(samplesLengthKey)]);
    if (samples.size() != size) {
        samples.assign(size, 0.0f);
        stale_ = true;
    }
    auto* rect = sceneObject().GetComponent<Plat::RectTransform>();
    const float width = rect ? rect->rect().width : 0.0f;
    // Exact float comparison is right here, because the last values are plain copies of the
    // settings they are compared with.
    if (!stale_ && width == widthRectLast && widthLine == widthLineLast && widthGap == widthGapLast &&
        samplesRangePow == samplesRangePowLast)
        return;
    stale_ = false;
    widthRectLast = width;
    widthLineLast = widthLine;
    widthGapLast = widthGap;
    samplesRangePowLast = samplesRangePow;

    // All bars go back to the pool before any is taken, so a relayout creates objects only when it
    // needs more than exist; surplus bars stay there inactive.
    for (Plat::RectTransform* c : columns) {
        c->sceneObject().SetActive(false);
        columnsPool.push_back(c);
    }
    columns.clear();
    const float pitch = widthGap + widthLine;
    // n bars and n - 1 gaps fill the width when n = (width + gap) / pitch. With a width of 300,
    // bars of 4 and a gap of -1, that is 299 / 3, rounded to 100 bars. The step then becomes 2.99
    // and the bar width 3.99, so the last bar ends exactly at 300. A pitch of 0 or less gives no
    // bars.
    int n = pitch > 0.0f ? int(std::lround((width + widthGap) / pitch)) : 0;
    // No more bars than samples: each bar needs a sample of its own.
    n = std::min(n, int(samples.size()));
    if (n > 0) {
        const float step = (width + widthGap) / float(n);
        for (int k = 0; k < n; ++k) {
            Plat::RectTransform* c = TakeColumn();
            c->sceneObject().SetActive(true);
            c->anchoredPosition({float(k) * step, c->anchoredPosition().y});
            c->sizeDelta({step - widthGap, c->sizeDelta().y});
            c->localScale({1.0f, scaleYLineMin});
            columns.push_back(c);
        }
    }
    columnSampleKeyFinish.assign(columns.size(), 0);
    const int m = int(columns.size());
    const int last = int(samples.size()) - 1;
    int i = 0;
    for (int j = 0; j < m; ++j) {
        const float t = m > 1 ? float(j) / float(m - 1) : 0.0f;
        const int k = int(std::lround(std::pow(t, samplesRangePow) * float(last)));
        // The power curve alone would give many low bars the same sample, so i pushes each past
        // the one before. With 100 bars, 1024 samples and exponent 4, bar 10 computes k = 0 but
        // gets sample 10, while bar 50 computes 67 and covers samples 62 to 67.
        i = std::min(std::max(i, k), last);
        columnSampleKeyFinish[std::size_t(j)] = i;
        ++i;
    }
}

void AudioVisualizationLines::ApplySamples(float deltaTime)
{
    int s = 0;
    const int count = int(samples.size());
    for (std::size_t j = 0; j < columns.size(); ++j) {
        const int finish = std::min(columnSampleKeyFinish[j], count - 1);
        float sum = 0.0f;
        // s carries on from bar to bar, so a sample is added once at most. Weighting by s + 1
        // lifts the higher samples: six samples of 0.001 at 62 to 67 sum to 0.393, and dividing by
        // 68 gives 0.00578.
        for (; s <= finish; ++s) sum += samples[std::size_t(s)] * float(s + 1);
        const float value = sum / float(finish + 1);
        const float target = std::min(scaleYLineMin + value * scaleBand * deltaTime, scaleYLineMax);
        Plat::RectTransform* c = columns[j];
        float scale = c->localScale().y;
        if (scale > target)
            scale = std::max(target, scale - reduceScaleYPS * deltaTime);
        else
            scale = target;
        c->localScale({1.0f, scale});
        const float range = scaleYLineMax - scaleYLineMin;
        // The guard avoids dividing by zero when both limits are equal; the bar then keeps
        // lineColorFrom.
        const float t = range > 0.0f ? std::clamp((scale - scaleYLineMin) / range, 0.0f, 1.0f) : 0.0f;
        if (Plat::Image* image = c->GetComponent<Plat::Image>()) image->color(Mix(lineColorFrom, lineColorTo, t));
    }
}

void AudioVisualizationLines::LateUpdate()
{
    // Must come before the spectrum is read, as it sizes samples. It also runs with no track, when
    // the bars simply keep their last heights.
    UpdateLayout();
    AudioMusic* music = Music();
    if (!music || !music->song) return;
    Plat::AudioSource* source = music->source();
    if (!source || samples.empty()) return;
    if (!source->GetSpectrumData(samples.data(), int(samples.size()), 0, Plat::FFTWindow::Blackman)) return;
    ApplySamples(Plat::Time::deltaTime());
}

void AudioVisualizationLines::ClearColumnsAndPools()
{
    for (Plat::RectTransform* c : columns) Plat::Object::Destroy(&c->sceneObject());
    for (Plat::RectTransform* c : columnsPool) Plat::Object::Destroy(&c->sceneObject());
    columns.clear();
    columnsPool.clear();
    // Forces the next UpdateLayout to build the bars again even though no setting has changed.
    stale_ = true;
}
