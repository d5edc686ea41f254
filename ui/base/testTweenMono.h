#pragma once
// testTweenMono: the test scenes' driver of a SpeedTweener: sets it from 0
// to its valueFinish with an in-expo start and an out-sine finish at its
// top speed, starts and stops it, steps it each frame while it plays and
// places its object at (valueAct, 0, 0) locally. Main thread only.

#include "platform/core/Behaviour.h"
#include "ui/base/SpeedTweener.h"

#include <optional>

class testTweenMono : public Plat::Behaviour {
public:
    std::optional<SpeedTweener> tweener;

    void SetTestValues();
    void StartTween();
    void StopTween();

protected:
    void Update() override;
};
