/*
 * Keeps a scene object's placement as local position, rotation and scale, and derives the world
 * matrix, world rotation and inverse matrix when they are read. A write that alters the stored
 * values marks the transform and its subtree; the next world read goes through UpdateWorld, which
 * brings the ancestors up to date before filling the cache. World setters convert their argument
 * through the parent, so the local values stay the source. Hierarchy calls pass through to the
 * scene object.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace Plat {

// Goes down through each child's MarkChanged, so a branch that is still marked is not walked
// again. Recording clearings_ lets the next MarkChanged return early: two moves with no read
// between them walk the subtree once, while clearing a set hasChanged on any transform raises the
// count and forces a new walk.
void Transform::MarkSubtreeChanged()
{
    worldDirty_ = true;
    inverseDirty_ = true;
    hasChanged.value_ = true;
    for (const auto& child : sceneObject().children_) child->transform_->MarkChanged();
    markedAt_ = clearings_;
}

// Recurses towards the root and stops at the first clean transform, which relies on a clean
// transform having no dirty ancestor. It is const because it writes only the mutable cache.
void Transform::UpdateWorld() const
{
    if (!worldDirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (const Transform* p = parent()) {
        p->UpdateWorld();
        // The local matrix applies first: under an unrotated parent at (10, 0, 0) with scale 2,
        // local position (1, 0, 0) lands at (12, 0, 0).
        localToWorld_ = p->localToWorld_ * local;
        worldRotation_ = p->worldRotation_ * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    // Both values are compared before either is written, so changing the two together marks the
    // subtree once.
    if (SameBits(localPosition_, position) && SameBits(localRotation_, rotation)) return;
    localPosition_ = position;
    localRotation_ = rotation;
    MarkChanged();
}

Vector3 Transform::position() const
{
    UpdateWorld();
    return localToWorld_.GetPosition();
}

// Needs a parent, which is dereferenced unchecked; the position setter comes here only when there
// is one.
void Transform::SetPositionUnderParent(const Vector3& value)
{
    localPosition(sceneObject().parent()->transform().InverseTransformPoint(value));
}

Quaternion Transform::rotation() const
{
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotationUnderParent(const Quaternion& value)
{
    // World rotation is parent * local, so local is inverse(parent) * world; the order of the
    // factors matters.
    localRotation(Quaternion::Inverse(sceneObject().parent()->transform().rotation()) * value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    const Vector3 oldPosition = localPosition_;
    const Quaternion oldRotation = localRotation_;
    const Transform* p = parent();
    if (p) {
        localPosition_ = p->InverseTransformPoint(position);
        localRotation_ = Quaternion::Inverse(p->rotation()) * rotation;
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
    }
    if (SameBits(localPosition_, oldPosition) && SameBits(localRotation_, oldRotation)) return;
    MarkChanged();
}

// Undoes the world rotation on each transformed axis and keeps the diagonal, dropping skew. With a
// parent scaled (2, 1, 1) and an unscaled child turned 90 degrees about z, the child's y axis runs
// along the parent's x, giving (1, 2, 1).
Vector3 Transform::lossyScale() const
{
    UpdateWorld();
    const Quaternion inv = Quaternion::Inverse(worldRotation_);
    const Vector3 cx = inv * localToWorld_.MultiplyVector(Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 cy = inv * localToWorld_.MultiplyVector(Vector3(0.0f, 1.0f, 0.0f));
    const Vector3 cz = inv * localToWorld_.MultiplyVector(Vector3(0.0f, 0.0f, 1.0f));
    return Vector3(cx.x, cy.y, cz.z);
}

// Returns the cache itself, so a caller that needs the value beyond the next change must copy it.
const Matrix4x4& Transform::localToWorldMatrix() const
{
    UpdateWorld();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const
{
    // Must come before the flag test: a recomputed world matrix marks the inverse as out of date.
    UpdateWorld();
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

Vector3 Transform::forward() const { return rotation() * Vector3(0.0f, 0.0f, 1.0f); }
Vector3 Transform::right() const { return rotation() * Vector3(1.0f, 0.0f, 0.0f); }
Vector3 Transform::up() const { return rotation() * Vector3(0.0f, 1.0f, 0.0f); }

void Transform::forward(const Vector3& direction)
{
    if (direction.sqrMagnitude() <= 0.0f) return;
    rotation(Quaternion::LookRotation(direction, Vector3(0.0f, 1.0f, 0.0f)));
}

void Transform::right(const Vector3& direction)
{
    if (direction.sqrMagnitude() <= 0.0f) return;
    // The turn starts from the unrotated x axis, so the previous rotation is replaced, roll
    // included.
    rotation(Quaternion::FromToRotation(Vector3(1.0f, 0.0f, 0.0f), direction));
}

void Transform::up(const Vector3& direction)
{
    if (direction.sqrMagnitude() <= 0.0f) return;
    rotation(Quaternion::FromToRotation(Vector3(0.0f, 1.0f, 0.0f), direction));
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp)
{
    const Vector3 dir = worldPosition - position();
    // The negated comparison also returns when the squared length is NaN.
    if (!(dir.sqrMagnitude() > 0.0f)) return;
    rotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // On the right, q turns about the transform's own axes; on the left, as below, about the
        // world's.
        localRotation(localRotation_ * q);
    } else {
        rotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDegrees, Space relativeTo)
{
    const Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    if (relativeTo == Space::Self) {
        localRotation(localRotation_ * q);
    } else {
        rotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDegrees)
{
    const Quaternion q = Quaternion::AngleAxis(angleDegrees, axis);
    // Turns the offset from the point: from (3, 0, 0), 180 degrees about y around (1, 0, 0) takes
    // offset (2, 0, 0) to (-2, 0, 0), so the result is (-1, 0, 0).
    const Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::Self) {
        // The translation is rotated but not scaled, so (0, 0, 1) moves one world unit forward at
        // any scale.
        position(position() + TransformDirection(translation));
    } else {
        position(position() + translation);
    }
}

Transform* Transform::parent() const
{
    SceneObject* p = sceneObject().parent();
    return p ? &p->transform() : nullptr;
}

// A null newParent makes the object a root.
void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    sceneObject().SetParent(newParent ? &newParent->sceneObject() : nullptr, worldPositionStays);
}

Transform* Transform::root() const { return &sceneObject().root()->transform(); }
std::size_t Transform::childCount() const { return sceneObject().childCount(); }

Transform* Transform::GetChild(std::size_t index) const
{
    SceneObject* c = sceneObject().GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const
{
    SceneObject* c = sceneObject().Find(path);
    return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return sceneObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { sceneObject().SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { sceneObject().SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { sceneObject().SetAsLastSibling(); }

bool Transform::IsChildOf(const Transform& ancestor) const { return sceneObject().IsChildOf(ancestor.sceneObject()); }

}  // namespace Plat
