#pragma once
// Plat::Transform: placement of a scene object relative to its parent.
// Every scene object has exactly one, as its first component; it cannot be
// removed (destroying it destroys the object).
//
// Frames: left-handed, y up; forward is +z, right +x. Rotations are unit
// quaternions; Euler angles are degrees applied z, then x, then y. Local
// values are relative to the parent (or to the world for a root). World
// values, localToWorldMatrix and worldToLocalMatrix are computed on read and
// cached until this transform or an ancestor changes. Single precision.
//
// hasChanged is set whenever this transform or an ancestor changes; readers
// clear it themselves. A setter given the values already stored (bit for bit)
// changes nothing: hasChanged and the cached matrices are left as they are.

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <string_view>

namespace Plat {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
public:
    Transform() = default;

    bool hasChanged = false;

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& value);
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& value);
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(const Vector3& degrees) { localRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World placement.
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(const Vector3& degrees) { rotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // World scale as far as a scale vector can say it (exact without skew).
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    // Point: position, rotation and scale; direction: rotation only (length
    // kept); vector: rotation and scale.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // World axes of this transform; the setters turn it so that the axis
    // points along the given direction (zero directions are ignored).
    Vector3 forward() const;
    void forward(const Vector3& direction);
    Vector3 right() const;
    void right(const Vector3& direction);
    Vector3 up() const;
    void up(const Vector3& direction);

    // Turns so that forward points at the world point, up towards worldUp.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);
    // Euler degrees (z, x, y order) about the local axes (Self) or world axes.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);

    // Hierarchy, forwarded to the scene object.
    Transform* parent() const;
    void parent(Transform* newParent) { SetParent(newParent, true); }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    std::size_t childCount() const;
    // Null when out of range.
    Transform* GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class SceneObject;
    friend class Scene;

    // Marks this transform and its subtree changed.
    void MarkChanged();
    void UpdateWorld() const;

    Vector3 localPosition_{0.0f, 0.0f, 0.0f};
    Quaternion localRotation_{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};

    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity;
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity;
    mutable Quaternion worldRotation_{0.0f, 0.0f, 0.0f, 1.0f};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
};

}  // namespace Plat
