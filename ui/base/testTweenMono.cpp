/*
 * Drives an optional SpeedTweener, created by the first SetTestValues or StartTween, and moves the
 * object along its local x axis.
 */
#include "ui/base/testTweenMono.h"

#include "platform/core/Transform.h"

void testTweenMono::SetTestValues()
{
    if (!tweener) tweener.emplace();
    // The finish value and top speed are the tweener's own, passed back in; only the start and the
    // easings are fixed here.
    tweener->Set(0.0f, tweener->valueFinish, &EaseOne::EaseInExpo, &EaseOne::EaseOutSine, tweener->valuePSMax);
}

void testTweenMono::StartTween()
{
    SetTestValues();
    tweener->Start();
}

void testTweenMono::StopTween()
{
    if (tweener) tweener->Stop();
}

void testTweenMono::Update()
{
    if (!tweener) return;
    if (tweener->status != SpeedTweener::Status::Stop) tweener->OnFrame();
    transform().localPosition({tweener->valueAct, 0.0f, 0.0f});
}
