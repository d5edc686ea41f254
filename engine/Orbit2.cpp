/*
 * Builds a closed circle once at start and redraws it every frame. The radius is read only inside
 * MakeCircle, so a later move of the object or a new resolution shows after MakeCircle is called
 * again. Update does nothing until Start has made the line.
 */
#include "engine/Orbit2.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/math/Vector3.h"

#include <cmath>
#include <vector>

// Defined here because unique_ptr needs the complete Line3D, which the header only declares.
Orbit2::Orbit2() = default;
Orbit2::~Orbit2() = default;

void Orbit2::Start()
{
    orbitLine = std::make_unique<Plat::Line3D>("OrbitLine", std::span<const Plat::Vector3>{}, 2.0f,
                                               Plat::Line3D::LineType::Continuous);
    orbitLine->material = lineMaterial;
    MakeCircle();
}

void Orbit2::MakeCircle()
{
    if (!orbitLine) return;
    // With fewer than 2 points the division by n - 1 would break down; 36 points give 35 segments.
    const int n = resolution >= 2 ? resolution : 2;
    const float radius = transform().position().magnitude();
    std::vector<Plat::Vector3> points(static_cast<std::size_t>(n));
    // The last point meets the first: n - 1 segments round the circle.
    for (int k = 0; k < n; ++k) {
        const float a = 6.2831855f * static_cast<float>(k) / static_cast<float>(n - 1);
        points[static_cast<std::size_t>(k)] = Plat::Vector3(radius * std::cos(a), 0.0f, radius * std::sin(a));
    }
    orbitLine->SetPoints(points);
}

void Orbit2::Update()
{
    if (!orbitLine) return;
    Plat::Line3D::SetCamera3D(camera.get());
    orbitLine->layer = sceneObject().layer();
    orbitLine->Draw3D();
}

void Orbit2::Describe(Plat::FieldList& f)
{
    f.Add("resolution", &Orbit2::resolution);
    f.Add("camera", &Orbit2::camera);
}
