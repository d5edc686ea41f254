#pragma once
// Caelix::ViewAddons::ScreenTopics::ElementTopicsGeneric<T, U>: a label family,
// a pooled list of labels of type T keyed by ids of type U, with the family's
// colour, size factor and enable type, language tracking, the per-frame
// placement pass and the crowding rule.
//
// `topicIDs[i]` is the id of `items[i]`: the two lists always change
// together. Labels are children of the family's own object (the family
// container) unless the scene names another parent; positions are in the
// container's frame. A label that leaves the family goes back to the pool.
// The per-frame pass hides labels that are off screen, places the others at
// a constant screen size and, with `hideCloseTopics`, hides the loser of
// every pair of labels closer than 6 degrees at a 60-degree field of view
// (the angle scales with the field of view). Ids are indexed and placed
// labels bucketed by direction, so a pass grows linearly with the number of
// labels. Main thread only; a pass allocates nothing once the lists have
// grown.

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/xr/XRDisplay.h"
#include "ui/base/ItemsListInstancer.h"
#include "view_addons/topics/ElementTopicGeneric.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/topics/TopicIndex.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace Caelix::ViewAddons::ScreenTopics {

template <class T, class U>
class ElementTopicsGeneric : public UI::ItemsListInstancer<T> {
public:
    using Base = UI::ItemsListInstancer<T>;
    using Base::items;

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<View> view;
    Plat::Ref<ScreenTopicsAddon> topicsAddon;
    Plat::Color topicColor = Plat::Color::white;
    float topicScale = 1.0f;
    std::vector<U> topicIDs;
    ScreenTopicsAddon::EnableType enableType = ScreenTopicsAddon::EnableType::All;
    std::string languageCode;
    bool pendingTexts = false;
    bool hideCloseTopics = false;

    void Init(ScreenTopicsAddon& addon)
    {
        topicsAddon = &addon;
        view = addon.view;
    }

    // ---- Virtual operations (after those of the pooled list) ---------------
    void ClearItems() override
    {
        topicIDs.clear();
        topicIndex_.Clear();
        Base::ClearItems();
    }

    void ClearItemAt(int index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= topicIDs.size()) {
            Base::ClearItemAt(index);  // logs
            return;
        }
        Base::ClearItemAt(index);
        topicIDs.erase(topicIDs.begin() + index);
        Reindex();
    }

    // Labels are made only through CreateTopicID.
    void AllocItemsCount(int) override { Plat::Log::Error("alloc items for ElementTopics is not allowed"); }

    // The per-frame pass of the sky families (the body family has its own).
    virtual void UpdateTopics() { UpdateTopicsBase(); }

    virtual T* GetOrCreateTopicID(const U& id)
    {
        if (T* existing = GetTopicID(id)) return existing;
        return CreateTopicID(id);
    }

    // Appends the id and a pooled label; null (nothing appended) when no
    // label can be made.
    virtual T* CreateTopicID(const U& idRef)
    {
        const U id = idRef;  // may refer into topicIDs, which grows below
        T* topic = Base::AddItem();
        if (!topic) {
            // AddItem appended nothing: keep the lists in step.
            return nullptr;
        }
        topicIDs.push_back(id);
        // A repeated id keeps answering with its first label.
        topicIndex_.Add(id, static_cast<int>(topicIDs.size()) - 1);
        topic->id = id;
        topic->sceneObject().name = "Topic_" + TopicIDText(id);
        topic->view = view;
        topic->transform().rotation(Plat::Quaternion::identity);
        return topic;
    }

    virtual void ClearTopicID(const U& id)
    {
        const int index = IndexOf(id);
        if (index >= 0) ClearItemAt(index);
    }

    virtual void UpdateTexts()
    {
        for (auto& item : items) {
            if (item) item->UpdateTargetName();
        }
    }

    // -1 when the first label wins, 1 when the second does, 0 when both stay.
    // Default: the nearer target depth wins.
    virtual int CompareTopicPriority(T& topic1, T& topic2, const U& id1, const U& id2)
    {
        (void)id1;
        (void)id2;
        const Plat::Quaternion r = this->transform().rotation();
        const float d1 = (r * topic1.targetPosition).z;
        const float d2 = (r * topic2.targetPosition).z;
        if (d1 < d2) return -1;
        if (d1 > d2) return 1;
        return 0;
    }

    // ---- Plain operations ---------------------------------------------------------
    T* GetTopicID(const U& id) const
    {
        const int index = IndexOf(id);
        return index >= 0 ? items[static_cast<std::size_t>(index)].get() : nullptr;
    }

    int IndexOf(const U& id) const
    {
        const int* index = topicIndex_.Find(id);
        return index ? *index : -1;
    }

    bool HasID(const U& id) const { return IndexOf(id) >= 0; }

    // Clears every label whose id `keep` rejects (returned to the pool from
    // the last to the first); the others keep their order.
    template <class Keep>
    void ClearTopicsWhere(Keep keep)
    {
        ClearTopicsAt([&](std::size_t i) { return keep(topicIDs[i]); });
    }

    // The same with `keep` asked by label index (before any is cleared).
    template <class Keep>
    void ClearTopicsAt(Keep keep)
    {
        const std::size_t n = std::min(topicIDs.size(), items.size());
        cleared_.assign(n, 0);
        bool any = false;
        for (std::size_t i = n; i-- > 0;) {
            if (keep(i)) continue;
            if (T* item = items[i].get()) this->Park(*item, this->pool());
            cleared_[i] = 1;
            any = true;
        }
        if (!any) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (cleared_[i]) continue;
            if (kept != i) {
                items[kept] = std::move(items[i]);
                topicIDs[kept] = std::move(topicIDs[i]);
            }
            ++kept;
        }
        for (std::size_t i = n; i < topicIDs.size(); ++i) topicIDs[kept + (i - n)] = std::move(topicIDs[i]);
        for (std::size_t i = n; i < items.size(); ++i) items[kept + (i - n)] = std::move(items[i]);
        topicIDs.resize(kept + (topicIDs.size() - n));
        items.resize(kept + (items.size() - n));
        Reindex();
    }

    // The family's base scale: the view's text scale x the add-on's scale
    // (x 0.4 in stereo), divided by a container x scale other than 1, times
    // topicScale.
    float CalculateTopicScaleBase()
    {
        float s = (view ? view->textDPIScreenScale : 1.0f) * (topicsAddon ? topicsAddon->scale : 1.0f);
        if (View::IsStereoOn()) s *= 0.4f;
        const float sx = this->transform().localScale().x;
        if (sx != 1.0f && sx != 0.0f && std::isfinite(sx)) s /= sx;
        return s * topicScale;
    }

    // Colours the label's text when it differs (no relayout otherwise).
    static void SetTopicColor(T& topic, const Plat::Color& color)
    {
        if (Plat::TextComponent* t = topic.text()) {
            if (!(t->color() == color)) t->color(color);
        }
    }

    static void SetLayer(T& topic, int layer)
    {
        if (topic.sceneObject().layer() != layer) topic.sceneObject().layer(layer);
    }

protected:
    // The shared per-frame pass.
    void UpdateTopicsBase()
    {
        if (!view) return;
        const float s = CalculateTopicScaleBase();
        const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
        if (languageCode != code) {
            languageCode = code;
            pendingTexts = true;
            UpdateTexts();
        } else if (pendingTexts) {
            UpdateTexts();
        }
        const bool stereo = View::IsStereoOn();
        if (stereo) ScreenTopicsAddon::UpdateVRCameraVectors();

        View::Camera& camera = view->camera();
        const Plat::Quaternion containerRotation = this->transform().rotation();
        // Cheap pre-test: (1 - cos) x 90 < 20, an angle under about 38.9 degrees.
        const float clashAngle = camera.fov * 6.0f / 60.0f;
        // Angle(a, b) < clashAngle, read on the cosine.
        const float clashCos = Plat::Vector3::MinCosOfAngleBelow(clashAngle);
        // Labels closer than the clash angle have directions closer than
        // this chord; a little more covers rounding.
        const float chord = 2.0f * std::sin(std::fmin(clashAngle, 180.0f) * 0.5f * 0.017453292f) * 1.01f + 1e-6f;
        if (hideCloseTopics) {
            crowding_.Reset(chord);
            placed_.resize(items.size());
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            T* topic = items[i].get();
            if (!topic) continue;
            const Plat::Vector3 p = containerRotation * topic->targetPosition;
            if (!camera.CheckOnScreen(p)) {
                topic->sceneObject().SetActive(false);
                continue;
            }
            SetTopicColor(*topic, topicColor);
            topic->baseScale = s;
            topic->UpdatePositionAndScaleFromTarget();
            if (stereo) {
                topic->transform().rotation(
                    Plat::Quaternion::LookRotation(topic->transform().position(), ScreenTopicsAddon::vrRotationUpInv));
            } else {
                topic->transform().rotation(Plat::Quaternion::identity);
            }
            bool visible = true;
            if (hideCloseTopics) {
                const Plat::Vector3 wa = topic->transform().position();
                const Plat::Vector3 a = wa.normalized();
                // Every earlier label still shown (in the grid) whose
                // direction is near; a label hidden here leaves the grid.
                crowding_.ForEachNear(a, [&](int j, const Plat::Vector3& b) {
                    const auto k = static_cast<std::size_t>(j);
                    T* other = items[k].get();
                    if (!other) return false;
                    if ((1.0f - Plat::Vector3::Dot(a, b)) * 90.0f >= 20.0f) return true;
                    if (!(Plat::Vector3::CosAngle(wa, placed_[k]) >= clashCos)) return true;
                    const int r = CompareTopicPriority(*topic, *other, topicIDs[i], topicIDs[k]);
                    if (r < 0) {
                        other->sceneObject().SetActive(false);
                        return false;
                    }
                    if (r > 0) visible = false;
                    return true;
                });
                if (visible) {
                    placed_[i] = wa;
                    crowding_.Insert(static_cast<int>(i), a);
                }
            }
            topic->sceneObject().SetActive(visible);
        }
    }

private:
    // Indexes topicIDs anew (the first of repeated ids wins).
    void Reindex()
    {
        topicIndex_.Clear();
        for (std::size_t i = 0; i < topicIDs.size(); ++i) {
            topicIndex_.Add(topicIDs[i], static_cast<int>(i));
        }
    }

    TopicIndex<U> topicIndex_;
    std::vector<char> cleared_;
    // The crowding rule's labels still shown in this pass, by direction
    // (each one's position normalized), with their positions.
    DirectionGrid crowding_;
    std::vector<Plat::Vector3> placed_;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
