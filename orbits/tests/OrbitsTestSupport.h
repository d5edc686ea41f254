#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

namespace OrbitsTest {

// Collects the log lines written while it lives, off stderr.
class Lines {
public:
    Lines()
    {
        stderrWas_ = Plat::Log::SetStderrEnabled(false);
        id_ = Plat::Log::AddSink([this](Plat::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~Lines()
    {
        Plat::Log::RemoveSink(id_);
        Plat::Log::SetStderrEnabled(stderrWas_);
    }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;

    bool Has(const std::string& line) const
    {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    std::uint64_t id_ = 0;
    bool stderrWas_ = true;
};

// A scene of its own, current for the test.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Plat::Scene::SetCurrent(&scene); }
    void TearDown() override { Plat::Scene::SetCurrent(previous_); }

    template <class T>
    T* Make(const std::string& name = "Body")
    {
        return scene.CreateObject(name)->AddComponent<T>();
    }

    Plat::Scene scene;

private:
    Plat::Scene* previous_ = nullptr;
};

inline float Degrees(float radians) { return radians * 57.29578f; }

// Longitude in the ecliptic plane (degrees, [0, 360)) of an engine-axes vector
// (ecliptic x, north up, ecliptic y).
inline float EclipticLongitude(const Plat::Vector3& v)
{
    float lon = std::atan2(v.z, v.x) * 57.29578f;
    return lon < 0.0f ? lon + 360.0f : lon;
}

}  // namespace OrbitsTest
