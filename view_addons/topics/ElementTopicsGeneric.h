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
//
// The pass works on a compact list (`slots_`, in the order of `items`) of
// what placement reads every pass (target, distance, radius, alignment,
// layer, the results and the crowding key), with what it last wrote to each
// label (colour, placement, pivot) in a list beside it (`colds_`). The
// decisions are made on the lists and only the values that differ are
// written back, so a label whose target did not move costs no visit to its
// scene object, transform or text; and when neither its inputs nor the
// pass's own values (camera, container, scale, colour) changed, its last
// results stand and the second list is not read either. A label handed out
// by GetTopicID may be moved by others (the selection box does): it is
// written in full every pass, as is any label the list does not yet know.

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "platform/core/Compiler.h"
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

#include "engine/PointerEvents.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>
#include <cstddef>
#include <cstring>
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
        slots_.clear();
        colds_.clear();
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
        if (static_cast<std::size_t>(index) < slots_.size()) {
            slots_.erase(slots_.begin() + index);
            colds_.erase(colds_.begin() + index);
        }
        Reindex();
    }

    // Labels are made only through CreateTopicID.
    void AllocItemsCount(int) override { Plat::Log::Error("alloc items for ElementTopics is not allowed"); }

    // The per-frame pass of the sky families (the body family has its own).
    virtual void UpdateTopics() { UpdateTopicsBase(); }

    virtual T* GetOrCreateTopicID(const U& id)
    {
        const int index = IndexOf(id);
        if (index >= 0) {
            if (T* existing = items[static_cast<std::size_t>(index)].get()) return existing;
        }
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
    // The label of an id, or null. The label is handed out: from now on the
    // pass writes it in full, as others may change it.
    T* GetTopicID(const U& id) const
    {
        const int index = IndexOf(id);
        if (index < 0) return nullptr;
        const auto i = static_cast<std::size_t>(index);
        if (i < slots_.size()) slots_[i].handedOut = true;
        return items[i].get();
    }

    // Colours the label of an id, if any, without handing it out.
    void SetTopicColorOf(const U& id, const Plat::Color& color)
    {
        const int index = IndexOf(id);
        if (index < 0) return;
        const auto i = static_cast<std::size_t>(index);
        T* topic = items[i].get();
        if (!topic) return;
        SetTopicColor(*topic, color);
        if (i < slots_.size() && slots_[i].topic == topic) {
            if (Plat::TextComponent* t = topic->text()) colds_[i].color = t->color();
            // The next pass compares the colour again.
            slots_[i].settled = false;
        }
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
        const bool slotsInStep = slots_.size() == items.size();
        if (!slotsInStep) ResizeSlots(0);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (cleared_[i]) continue;
            if (kept != i) {
                items[kept] = std::move(items[i]);
                topicIDs[kept] = std::move(topicIDs[i]);
                if (slotsInStep) {
                    slots_[kept] = slots_[i];
                    colds_[kept] = colds_[i];
                }
            }
            ++kept;
        }
        if (slotsInStep) {
            for (std::size_t i = n; i < slots_.size(); ++i) {
                slots_[kept + (i - n)] = slots_[i];
                colds_[kept + (i - n)] = colds_[i];
            }
            ResizeSlots(kept + (slots_.size() - n));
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
    // One label as the pass sees it every pass (see the top of this file):
    // what placement reads, the pass's results and the crowding key, in one
    // line.
    struct Slot {
        T* topic = nullptr;
        // What placement reads this pass. `inputsSet`: the family filled
        // them (and wrote them to the label); otherwise they are read from
        // the label.
        Plat::Vector3 target;
        float distance = 0.0f;
        float radius = 0.0f;
        // The pass's result: where the label sits in the world.
        Plat::Vector3 world;
        // A crowding key the family may keep with the label for this pass
        // (see CompareSlotPriority); `keySet` when it did.
        float keyValue = 0.0f;
        std::uint32_t keyBits = 0;
        // The layer the label holds as this family last wrote it.
        int layer = 0;
        // Alignments as AlignCode keeps them.
        std::uint8_t align = 0;
        std::uint8_t textAlign = 0;
        bool inputsSet : 1 = false;
        bool keySet : 1 = false;
        // The pass's results.
        bool onScreen : 1 = false;
        bool visible : 1 = false;
        // What the label holds as this family last wrote it is known
        // (`layer` here, the rest in the second list; never trusted for a
        // label handed out).
        bool known : 1 = false;
        // The placement (colour, scale base, position, scale, turn, pivot)
        // is known too.
        bool placed : 1 = false;
        bool handedOut : 1 = false;
        bool active : 1 = false;
        bool textAligned : 1 = false;
        // The label's parent is the family's own object, or none.
        bool plainParent : 1 = false;
        // The last pass worked the results out and wrote them: with the
        // same inputs and pass values they stand as they are.
        bool settled : 1 = false;
        // This pass's inputs are those of the last pass, bit for bit.
        bool sameInputs : 1 = false;
        // The last pass had a crowding key; this pass's is the same.
        bool lastKeySet : 1 = false;
        bool sameKey : 1 = false;
    };
    // What the pass last wrote to a label, read only when the label is
    // placed anew.
    struct SlotCold {
        Plat::Vector3 local;
        Plat::Vector3 localPosition;
        Plat::Vector3 localScale;
        float baseScale = 0.0f;
        Plat::Quaternion localRotation;
        Plat::Color color;
        Plat::Transform* parent = nullptr;
        // The label's own transform, which its object keeps for life.
        Plat::Transform* transform = nullptr;
    };

    // An alignment in a byte: Center, Top and Bottom as they are, any other
    // value as 3 (which places like none of them).
    static std::uint8_t AlignCode(ElementTopic::Align align)
    {
        const auto a = static_cast<std::int32_t>(align);
        return a >= 0 && a <= 2 ? static_cast<std::uint8_t>(a) : std::uint8_t{3};
    }
    static constexpr std::uint8_t kCenter = 0, kTop = 1, kBottom = 2;

    // True when the list's knowledge of slot i can be trusted.
    static bool Trusted(const Slot& slot) { return kPlainPlacement && slot.known && !slot.handedOut; }
    static bool PlacementTrusted(const Slot& slot) { return Trusted(slot) && slot.placed; }

    void ResizeSlots(std::size_t n) const
    {
        slots_.resize(n);
        colds_.resize(n);
    }
    SlotCold& ColdOf(const Slot& slot) { return colds_[static_cast<std::size_t>(&slot - slots_.data())]; }

    // The slot of label i, in step with items (a slot of another label is
    // started afresh); null for a label that is gone.
    Slot* SlotAt(std::size_t i)
    {
        if (slots_.size() != items.size()) ResizeSlots(items.size());
        Slot& slot = slots_[i];
        // No label destroyed since the last pass found this one alive at
        // this place: it still is, and its reference need not be read.
        if (slot.topic && items[i].raw() == slot.topic && destroyedSeen_ == ElementTopic::DestroyedCount())
            return &slot;
        T* topic = items[i].get();
        if (slot.topic != topic) {
            slot = Slot();
            colds_[i] = SlotCold();
            slot.topic = topic;
        }
        return topic ? &slot : nullptr;
    }

    // For the family's own fill of label i: target, distance, radius and
    // alignment for this pass, written to the label where they changed.
    void SetTopicInputs(std::size_t i, const Plat::Vector3& target, float distance, float radius,
                        ElementTopic::Align align)
    {
        Slot* slot = SlotAt(i);
        if (!slot) return;
        const std::uint8_t code = AlignCode(align);
        const bool same = SameBits(slot->target, target) && SameBits(slot->distance, distance) &&
                          SameBits(slot->radius, radius) && slot->align == code;
        if (!Trusted(*slot) || !same) {
            T& topic = *slot->topic;
            topic.targetPosition = target;
            topic.targetDistance = distance;
            topic.targetRadius = radius;
            topic.align = align;
        }
        slot->target = target;
        slot->distance = distance;
        slot->radius = radius;
        slot->align = code;
        slot->inputsSet = true;
        slot->sameInputs = same;
    }

    // The live label at index i, or null; through the list, so that a label
    // known alive is not looked up again.
    T* LiveTopicAt(std::size_t i)
    {
        Slot* slot = SlotAt(i);
        return slot ? slot->topic : nullptr;
    }

    // The crowding rule's order of labels i and k, as CompareTopicPriority
    // (which it asks by default). A family that keeps a key with its labels
    // answers from the list, without visiting the labels.
    virtual int CompareSlotPriority(std::size_t i, std::size_t k)
    {
        return CompareTopicPriority(*slots_[i].topic, *slots_[k].topic, topicIDs[i], topicIDs[k]);
    }
    // The default order on the list: the nearer target depth wins.
    int CompareSlotDepth(std::size_t i, std::size_t k) const
    {
        const float d1 = (passRotation_ * slots_[i].target).z;
        const float d2 = (passRotation_ * slots_[k].target).z;
        if (d1 < d2) return -1;
        if (d1 > d2) return 1;
        return 0;
    }
    // The crowding key of label i for this pass (filled by the family).
    void SetSlotKey(std::size_t i, std::uint32_t bits, float value)
    {
        if (i >= slots_.size()) return;
        Slot& slot = slots_[i];
        slot.sameKey = slot.lastKeySet && slot.keyBits == bits && SameBits(slot.keyValue, value);
        slot.keySet = true;
        slot.keyBits = bits;
        slot.keyValue = value;
    }
    // Label i's crowding key, or null when the family set none this pass.
    const Slot* KeyedSlot(std::size_t i) const { return i < slots_.size() && slots_[i].keySet ? &slots_[i] : nullptr; }

    // Whether the family filled label i's inputs in this pass.
    bool InputsSetAt(std::size_t i) const { return i < slots_.size() && slots_[i].inputsSet && slots_[i].topic; }

    // SetLayer through the list: the label's object is visited only when
    // its layer differs from the one last written.
    void SetLayerAt(std::size_t i, int layer)
    {
        Slot* slot = SlotAt(i);
        if (!slot) return;
        if (Trusted(*slot) && slot->layer == layer) return;
        SetLayer(*slot->topic, layer);
        slot->layer = layer;
    }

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
        PassValues v;
        v.stereo = View::IsStereoOn();
        if (v.stereo) ScreenTopicsAddon::UpdateVRCameraVectors();
        v.camera = &view->camera();
        v.containerRotation = this->transform().rotation();
        passRotation_ = v.containerRotation;
        v.tan = v.camera->tan;
        v.hitPerDistance = view->hitScreenPercent * v.tan;
        v.s = s;
        v.view = view.get();
        if (v.stereo) {
            v.up = ScreenTopicsAddon::vrRotationInv * v.up;
            v.down = ScreenTopicsAddon::vrRotationInv * v.down;
        }
        v.ownTransform = &this->transform();
        v.ownMatrix = v.ownTransform->localToWorldMatrix();
        v.ownInverse = Plat::Quaternion::Inverse(v.containerRotation);
        // Whether everything a label's placement reads besides its own
        // inputs is as in the last pass (never while the stereo display,
        // which follows the head, is on).
        v.same = StorePassKey(v) && !v.stereo;

        // Each label: where it goes and whether it is on screen; without the
        // crowding rule the results go to it at once.
        const std::size_t n = items.size();
        if (slots_.size() != n) ResizeSlots(n);
        // Whether every label kept its results and its crowding key.
        bool allKept = v.same && n == crowdedCount_;
        for (std::size_t i = 0; i < n; ++i) {
            // A slot the family filled this pass holds a label found alive
            // in this pass.
            Slot* slot = slots_[i].inputsSet && slots_[i].topic ? &slots_[i] : SlotAt(i);
            if (!slot) {
                allKept = false;
                continue;
            }
            if (!v.same) AskForWrite(i + kWriteAhead, n);
            const bool kept = Place(*slot, v);
            allKept = allKept && kept && slot->keySet && slot->sameKey;
            if (!hideCloseTopics) {
                slot->keySet = false;
                slot->lastKeySet = false;
                WriteBack(*slot, v);
            }
        }
        if (!hideCloseTopics) {
            crowdedCount_ = kNotCrowded;
            destroyedSeen_ = ElementTopic::DestroyedCount();
            return;
        }

        // The crowding rule, on the list only.
        // Cheap pre-test: (1 - cos) x 90 < 20, an angle under about 38.9 degrees.
        const float clashAngle = v.camera->fov * 6.0f / 60.0f;
        // Angle(a, b) < clashAngle, read on the cosine.
        const float clashCos = Plat::Vector3::MinCosOfAngleBelow(clashAngle);
        // Labels closer than the clash angle have directions closer than
        // this chord; a little more covers rounding.
        const float chord = 2.0f * std::sin(std::fmin(clashAngle, 180.0f) * 0.5f * 0.017453292f) * 1.01f + 1e-6f;
        if (allKept && SameBits(clashCos, crowdedCos_) && SameBits(chord, crowdedChord_)) {
            // The same labels with the same keys at the same places as in
            // the last pass: the crowding rule decides as it did then (each
            // label's switch holds that decision), and nothing is written.
            for (std::size_t i = 0; i < n; ++i) {
                Slot& slot = slots_[i];
                slot.visible = slot.active;
                slot.keySet = false;
            }
            destroyedSeen_ = ElementTopic::DestroyedCount();
            return;
        }
        crowding_.Reset(chord);
        for (std::size_t i = 0; i < n; ++i) {
            Slot& slot = slots_[i];
            if (!slot.topic || !slot.onScreen) continue;
            const Plat::Vector3 wa = slot.world;
            const Plat::Vector3 a = wa.normalized();
            bool visible = true;
            // Every earlier label still shown (in the grid) whose direction
            // is near; a label hidden here leaves the grid.
            crowding_.ForEachNear(a, [&](int j, const Plat::Vector3& b) {
                const auto k = static_cast<std::size_t>(j);
                Slot& other = slots_[k];
                if ((1.0f - Plat::Vector3::Dot(a, b)) * 90.0f >= 20.0f) return true;
                if (!(Plat::Vector3::CosAngle(wa, other.world) >= clashCos)) return true;
                const int r = CompareSlotPriority(i, k);
                if (r < 0) {
                    other.visible = false;
                    return false;
                }
                if (r > 0) visible = false;
                return true;
            });
            slot.visible = visible;
            if (visible) crowding_.Insert(static_cast<int>(i), a);
        }
        bool allWritten = true;
        for (std::size_t i = 0; i < n; ++i) {
            Slot& slot = slots_[i];
            slot.lastKeySet = slot.keySet;
            slot.keySet = false;
            if (!slot.topic) {
                allWritten = false;
                continue;
            }
            if (!v.same) AskForWrite(i + kWriteAhead, n);
            WriteBack(slot, v);
            // Only a settled label's switch surely holds what the rule said.
            allWritten = allWritten && slot.settled && slot.active == slot.visible;
        }
        crowdedCount_ = allWritten ? n : kNotCrowded;
        crowdedCos_ = clashCos;
        crowdedChord_ = chord;
        destroyedSeen_ = ElementTopic::DestroyedCount();
    }

private:
    // What every label of a pass shares.
    struct PassValues {
        bool stereo = false;
        // StorePassKey: the values below are those of the last pass.
        bool same = false;
        View* view = nullptr;
        View::Camera* camera = nullptr;
        Plat::Quaternion containerRotation;
        float tan = 0.0f;
        // The offset of top and bottom labels per unit of distance: the
        // pointer's hit radius (ElementTopic::GetMinOffset).
        float hitPerDistance = 0.0f;
        float s = 1.0f;
        Plat::Vector3 up{0.0f, 1.0f, 0.0f};
        Plat::Vector3 down{0.0f, -1.0f, 0.0f};
        // The family's own object, its matrix and its inverse turn.
        Plat::Transform* ownTransform = nullptr;
        Plat::Matrix4x4 ownMatrix;
        Plat::Quaternion ownInverse;
        // The inverse turn of another parent met last.
        Plat::Transform* lastParent = nullptr;
        Plat::Quaternion lastParentInverse;
    };

    // Keeps the pass values placement reads (camera and its frustum,
    // container turn and matrix, scale, colour); true when they are those
    // of the last pass, bit for bit.
    bool StorePassKey(const PassValues& v)
    {
        std::array<std::uint32_t, kPassKeyWords> key{};
        std::size_t at = 0;
        auto put = [&](const auto& value) {
            static_assert(sizeof(value) % 4 == 0);
            std::memcpy(key.data() + at, &value, sizeof(value));
            at += sizeof(value) / 4;
        };
        put(v.camera->frustumPlanes);
        put(v.containerRotation);
        put(v.ownMatrix);
        put(topicColor);
        put(v.tan);
        put(v.hitPerDistance);
        put(v.s);
        const bool same = passKeySet_ && passCamera_ == v.camera && passView_ == v.view && key == passKey_;
        passKey_ = key;
        passCamera_ = v.camera;
        passView_ = v.view;
        passKeySet_ = true;
        return same;
    }
    static constexpr std::size_t kPassKeyWords =
        (sizeof(View::Camera::frustumPlanes) + sizeof(Plat::Quaternion) + sizeof(Plat::Matrix4x4) +
         sizeof(Plat::Color) + 3 * sizeof(float)) /
        4;

    // While labels are written anew, the transform of the label some places
    // ahead is asked for (its object keeps it for life).
    static constexpr std::size_t kWriteAhead = 8;
    void AskForWrite(std::size_t i, std::size_t n) const
    {
        if (i >= n) return;
        if (Plat::Transform* t = colds_[i].transform) {
            Plat::PrefetchForWrite(t);
            Plat::PrefetchForWrite(reinterpret_cast<const char*>(t) + 64);
        }
    }

    // Works out where the label goes (as ElementTopic places itself) and
    // whether it is on screen; a label the list does not know places itself,
    // as the pass always had it. A settled label whose inputs and pass
    // values are those of the last pass keeps its results.
    // True when the label kept its last results.
    bool Place(Slot& slot, PassValues& v)
    {
        if (!slot.inputsSet) {
            const T& topic = *slot.topic;
            const std::uint8_t code = AlignCode(topic.align);
            slot.sameInputs = SameBits(slot.target, topic.targetPosition) &&
                              SameBits(slot.distance, topic.targetDistance) &&
                              SameBits(slot.radius, topic.targetRadius) && slot.align == code;
            slot.target = topic.targetPosition;
            slot.distance = topic.targetDistance;
            slot.radius = topic.targetRadius;
            slot.align = code;
        }
        slot.inputsSet = false;
        if (v.same && slot.sameInputs && slot.settled && Trusted(slot)) {
            slot.visible = slot.onScreen;
            return true;
        }
        slot.settled = false;
        slot.onScreen = v.camera->CheckOnScreen(v.containerRotation * slot.target);
        slot.visible = slot.onScreen;
        if (!slot.onScreen) return false;
        SlotCold& cold = ColdOf(slot);
        if (!PlacementTrusted(slot)) {
            T& topic = *slot.topic;
            SetTopicColor(topic, topicColor);
            topic.baseScale = v.s;
            topic.UpdatePositionAndScaleFromTarget();
            slot.world = topic.transform().position();
            cold.local = topic.transform().localPosition();
            return false;
        }
        Plat::Vector3 local = cold.localPosition;
        if (slot.align == kCenter) {
            local = slot.target;
        } else if (slot.align == kTop || slot.align == kBottom) {
            float offset = v.hitPerDistance * slot.distance;
            if (v.stereo) offset *= 0.1f;
            if (slot.radius > offset && PointerEvents::IsDistanceValidForStats(slot.distance, slot.radius))
                offset = slot.radius;
            local = slot.target + (slot.align == kTop ? v.up : v.down) * offset;
        }
        cold.local = local;
        if (!cold.parent) {
            slot.world = local;
        } else if (cold.parent == v.ownTransform) {
            slot.world = v.ownMatrix.MultiplyPoint3x4(local);
        } else {
            slot.world = cold.parent->localToWorldMatrix().MultiplyPoint3x4(local);
        }
        return false;
    }

    // The pass's results to the label: in full for a label the list does
    // not know (then read back), else only what differs from what the
    // label holds.
    void WriteBack(Slot& slot, PassValues& v)
    {
        if (slot.settled) {
            // Placed as in the last pass: only crowding may have changed.
            if (slot.active != slot.visible) {
                slot.topic->sceneObject().SetActive(slot.visible);
                slot.active = slot.visible;
            }
            return;
        }
        T& topic = *slot.topic;
        SlotCold& cold = ColdOf(slot);
        if (!Trusted(slot) || (slot.onScreen && !slot.placed)) {
            if (slot.onScreen) {
                if (v.stereo) {
                    topic.transform().rotation(
                        Plat::Quaternion::LookRotation(slot.world, ScreenTopicsAddon::vrRotationUpInv));
                } else {
                    topic.transform().rotation(Plat::Quaternion::identity);
                }
            }
            topic.sceneObject().SetActive(slot.visible);
            Learn(slot, cold, v);
            return;
        }
        if (slot.onScreen) {
            Plat::Transform& tr = *cold.transform;
            if (!(cold.color == topicColor)) {
                SetTopicColor(topic, topicColor);
                cold.color = topicColor;
            }
            if (!SameBits(cold.baseScale, v.s)) {
                topic.baseScale = v.s;
                cold.baseScale = v.s;
            }
            if (!SameBits(cold.localPosition, cold.local)) {
                tr.localPosition(cold.local);
                cold.localPosition = cold.local;
            }
            if (slot.align <= kBottom && (!slot.textAligned || slot.textAlign != slot.align)) {
                if (Plat::TextComponent* t = topic.text())
                    ElementTopic::ApplyAlignToText(*t, static_cast<ElementTopic::Align>(slot.align));
                slot.textAligned = true;
                slot.textAlign = slot.align;
            }
            const float size = v.stereo ? 2.0f * v.tan * slot.world.magnitude() : 2.0f * v.tan * slot.world.z;
            const float scale = v.s * size;
            const Plat::Vector3 localScale{scale, scale, scale};
            if (!SameBits(cold.localScale, localScale)) {
                tr.localScale(localScale);
                cold.localScale = localScale;
            }
            Plat::Quaternion rotation = Plat::Quaternion::identity;
            if (v.stereo) rotation = Plat::Quaternion::LookRotation(slot.world, ScreenTopicsAddon::vrRotationUpInv);
            if (cold.parent == v.ownTransform) {
                rotation = v.ownInverse * rotation;
            } else if (cold.parent) {
                if (cold.parent != v.lastParent) {
                    v.lastParent = cold.parent;
                    v.lastParentInverse = Plat::Quaternion::Inverse(cold.parent->rotation());
                }
                rotation = v.lastParentInverse * rotation;
            }
            if (!SameBits(cold.localRotation, rotation)) {
                tr.localRotation(rotation);
                cold.localRotation = rotation;
            }
        }
        if (slot.active != slot.visible) {
            topic.sceneObject().SetActive(slot.visible);
            slot.active = slot.visible;
        }
        // Known in full and placed with the pass's own parent: the next pass
        // may keep these results.
        slot.settled = !v.stereo && slot.plainParent && (slot.placed || !slot.onScreen);
    }

    // Plain placement: the label type places itself as ElementTopic does,
    // so the list can work out its placement without asking it.
    static constexpr bool kPlainPlacement =
        std::is_same_v<decltype(&T::UpdatePositionAndScaleFromTarget), void (ElementTopic::*)()> &&
        std::is_same_v<decltype(&T::UpdateScaleFromPosition), void (ElementTopic::*)()>;

    static bool SameBits(float a, float b)
    {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }
    static bool SameBits(const Plat::Vector3& a, const Plat::Vector3& b)
    {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
    }
    static bool SameBits(const Plat::Quaternion& a, const Plat::Quaternion& b)
    {
        return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
    }

    // Reads back what a label written in full holds, so that the next pass
    // can trust the list. A label of another view, or with a parent other
    // than the one it was made under, is never trusted.
    void Learn(Slot& slot, SlotCold& cold, const PassValues& v)
    {
        T& topic = *slot.topic;
        Plat::SceneObject& object = topic.sceneObject();
        Plat::Transform& tr = topic.transform();
        slot.active = object.activeSelf();
        slot.layer = object.layer();
        cold.baseScale = topic.baseScale;
        cold.localPosition = tr.localPosition();
        cold.localScale = tr.localScale();
        cold.localRotation = tr.localRotation();
        Plat::TextComponent* t = topic.text();
        cold.color = t ? t->color() : Plat::Color{};
        slot.textAligned = slot.onScreen;
        slot.textAlign = AlignCode(topic.align);
        cold.parent = tr.parent();
        cold.transform = &tr;
        slot.plainParent = cold.parent == nullptr || cold.parent == v.ownTransform;
        slot.known = topic.view.get() == v.view && t != nullptr;
        slot.placed = slot.onScreen && SameBits(topic.baseScale, v.s);
        slot.settled = false;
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
    // In the order of items; see the top of this file.
    mutable std::vector<Slot> slots_;
    // ElementTopic::DestroyedCount() when the last pass had found every
    // label of the list alive.
    std::uint64_t destroyedSeen_ = ~std::uint64_t{0};
    // In step with slots_.
    mutable std::vector<SlotCold> colds_;
    // The container's turn in the running pass.
    Plat::Quaternion passRotation_ = Plat::Quaternion::identity;
    // The pass values of the last pass (see StorePassKey).
    std::array<std::uint32_t, kPassKeyWords> passKey_{};
    const View::Camera* passCamera_ = nullptr;
    const View* passView_ = nullptr;
    bool passKeySet_ = false;
    // The crowding rule's last full run: the number of labels it decided
    // (all settled and written; kNotCrowded otherwise) and its angles.
    static constexpr std::size_t kNotCrowded = ~std::size_t{0};
    std::size_t crowdedCount_ = kNotCrowded;
    float crowdedCos_ = 0.0f;
    float crowdedChord_ = 0.0f;
    // The crowding rule's labels still shown in this pass, by direction
    // (each one's position normalized).
    DirectionGrid crowding_;
};

}  // namespace Caelix::ViewAddons::ScreenTopics
