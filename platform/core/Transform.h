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
// Such writes cost a few comparisons, and so does a change made while the
// whole subtree is still marked from the last one.

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Plat {

enum class Space { World = 0, Self = 1 };

class alignas(64) Transform final : public Component {
public:
    // Reads and writes as a bool. Clearing it is counted, so that a transform
    // can tell that its subtree is still marked from its last change.
    class ChangedFlag {
    public:
        ChangedFlag() = default;
        ChangedFlag(const ChangedFlag&) = default;
        ChangedFlag& operator=(const ChangedFlag& other) { return *this = other.value_; }
        ChangedFlag& operator=(bool value)
        {
            if (value_ && !value) ++clearings_;
            value_ = value;
            return *this;
        }
        operator bool() const { return value_; }

    private:
        friend class Transform;
        bool value_ = false;
    };

    // A new transform is unmarked, so subtrees marked before it was made no
    // longer count as marked.
    Transform() { ++clearings_; }

    ChangedFlag hasChanged;

    // Local placement.
    const Vector3& localPosition() const { return localPosition_; }
    void localPosition(const Vector3& value)
    {
        if (SameBits(localPosition_, value)) return;
        localPosition_ = value;
        MarkChanged();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& value)
    {
        if (SameBits(localRotation_, value)) return;
        localRotation_ = value;
        MarkChanged();
    }
    const Vector3& localScale() const { return localScale_; }
    void localScale(const Vector3& value)
    {
        if (SameBits(localScale_, value)) return;
        localScale_ = value;
        MarkChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(const Vector3& degrees) { localRotation(Quaternion::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World placement. For a root the world setters are the local ones.
    Vector3 position() const;
    void position(const Vector3& value)
    {
        if (sceneObject().parent() == nullptr) {
            localPosition(value);
        } else {
            SetPositionUnderParent(value);
        }
    }
    Quaternion rotation() const;
    void rotation(const Quaternion& value)
    {
        if (sceneObject().parent() == nullptr) {
            localRotation(value);
        } else {
            SetRotationUnderParent(value);
        }
    }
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

    // Bit-for-bit equality: a write that stores the very same floats changes
    // nothing. NaN payloads compare by bits; +0 and -0 differ.
    static bool SameBits(const Vector3& a, const Vector3& b)
    {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
               std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
    }
    static bool SameBits(const Quaternion& a, const Quaternion& b)
    {
        return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
               std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
               std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z) &&
               std::bit_cast<std::uint32_t>(a.w) == std::bit_cast<std::uint32_t>(b.w);
    }

    void SetPositionUnderParent(const Vector3& value);
    void SetRotationUnderParent(const Quaternion& value);
    // Marks this transform and its subtree changed. Nothing is walked when
    // the subtree is still marked from this transform's last walk: its world
    // matrix has not been computed since (computing any matrix below it
    // computes this one first), no change flag has been cleared and no
    // transform made since then.
    void MarkChanged()
    {
        if (worldDirty_ && hasChanged.value_ && markedAt_ == clearings_) return;
        MarkSubtreeChanged();
    }
    void MarkSubtreeChanged();
    void UpdateWorld() const;

    // The local placement and the change marks in the first two lines, after
    // the change flag.
    Quaternion localRotation_{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 localPosition_{0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    // clearings_ when this transform last walked its subtree.
    std::uint64_t markedAt_ = 0;

    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity;
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity;
    mutable Quaternion worldRotation_{0.0f, 0.0f, 0.0f, 1.0f};
    // Change flags cleared and transforms made, over all scenes.
    static inline std::uint64_t clearings_ = 0;
};

}  // namespace Plat
