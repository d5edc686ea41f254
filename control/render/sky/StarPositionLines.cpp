/*
 * Draws a closed outline for each listed star, from the star to the y = 0 plane, on to the origin
 * and back, and fades a separate list of star labels. Setters and selection events only record
 * state and set pending flags. UpdateOnChange then turns the camera distance into opacities and
 * colours, and LateUpdate submits the lines left active. Lines hold pointers into
 * StarsList::Stars(), so that vector must keep its storage while they exist. UpdateStarsList
 * separately picks a set of keys spread over distance.
 */
#include "control/render/sky/StarPositionLines.h"

#include "control/render/sky/SCStars.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/render/sky/StarsSelection.h"
#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace CaelixControl {

namespace {

float Clamp01(float v) { return Plat::Mathf::Clamp01(v); }

// The near-star shells: the largest star-camera distance of the near-stars
// view, the vertical stretch of the shell distances, the shell count, the
// stars a shell keeps and the most stars listed.
constexpr float kShellViewDistance = 200.0f;
constexpr float kShellStretchY = 1.77f;
constexpr int kShells = 14;
constexpr int kPerShell = 3;
constexpr std::size_t kMaxNearStars = 500;
// The share of a line's alpha kept on the two segments along the plane and
// back, and by a line whose foot lies far from the camera.
constexpr float kBaseShare = 0.35f;

// Scales the colour's own alpha rather than replacing it: alpha 0.8 with opacity 0.5 gives 0.4.
Plat::Color32 WithAlpha(const Plat::Color& c, float alpha)
{
    Plat::Color o = c;
    o.a = c.a * alpha;
    return Plat::Color32(o);
}

bool Contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

}  // namespace

// --- StarPositionLine ---------------------------------------------------------

StarPositionLines::StarPositionLine::StarPositionLine(StarPositionLines* owner, const StarInfo* s) : holder(owner)
{
    c32.fill(Plat::Color32(owner->colorDef));
    SetStar(s);
}

void StarPositionLines::StarPositionLine::SetStar(const StarInfo* value)
{
    // The Sun, at the origin, has no line.
    if (value && value->Pos3D.x == 0.0f && value->Pos3D.y == 0.0f && value->Pos3D.z == 0.0f) value = nullptr;
    // The extra test on points lets a null value through while old points remain, so they still
    // get cleared.
    if (value == star && (value != nullptr || points.empty())) return;
    star = value;
    points.clear();
    if (!star) {
        ClearLine();
        return;
    }
    const Plat::Vector3 p = star->Pos3D;
    // Four points make three segments: star to foot, foot to origin, origin to star. The entries
    // of c32 follow this order.
    points = {p, {p.x, 0.0f, p.z}, Plat::Vector3::zero, p};
    // An already built line is kept and only takes the new points.
    if (line) line->SetPoints(points);
}

void StarPositionLines::StarPositionLine::CreateLine()
{
    std::string name = "StarPositionLine_key" + std::to_string(star ? star->key : -1) + "_";
    // The cast is needed because NameComb cannot be called through a const pointer.
    if (star) name += const_cast<StarInfo*>(star)->NameComb();
    line = std::make_unique<Plat::Line3D>(std::move(name), points, holder->weight, Plat::Line3D::LineType::Continuous);
    line->material = holder->material;
    line->texture = holder->texture;
    line->drawTransform = holder->transform().localToWorldMatrix();
}

// Builds the line on first need and refreshes its colours, layer and matrix, so changes to the
// holder show up here. A line with no opacity or no star is cleared instead.
bool StarPositionLines::StarPositionLine::DrawCheck(Plat::Camera* camera)
{
    // Written as a negated comparison so that a NaN opacity also clears the line.
    if (!(opacity > 0.0f) || !star) {
        ClearLine();
        return false;
    }
    if (!line) CreateLine();
    // Hover wins over selection when both flags are set.
    const Plat::Color& base = over ? holder->colorOver : sel ? holder->colorSel : holder->colorDef;
    c32[0] = WithAlpha(base, opacity);
    // Only the vertical segment keeps the full opacity; the other two get 0.35 of it.
    c32[1] = WithAlpha(base, opacity * kBaseShare);
    c32[2] = c32[1];
    line->SetColors(c32);
    Plat::Line3D::SetCamera3D(camera);
    const int layer = holder->sceneObject().layer();
    if (line->layer != layer) line->layer = layer;
    line->drawTransform = holder->transform().localToWorldMatrix();
    line->active = true;
    return true;
}

// --- StarPositionLines --------------------------------------------------------

StarPositionLines::~StarPositionLines() = default;

StarsSelection* StarPositionLines::Selection() const
{
    // The grid's own selection reference comes first, with the global Control as the fallback.
    if (StarsSelection* s = selection.get()) return s;
    if (Control::A && Control::A->stars) return Control::A->stars->selection.get();
    return nullptr;
}

void StarPositionLines::EnableLines(bool value)
{
    if (value == enabledLines) return;
    enabledLines = value;
    pendingLines = true;
    updatePending = true;
}

void StarPositionLines::EnableTopics(bool value)
{
    if (value == enabledTopics) return;
    enabledTopics = value;
    pendingTopics = true;
    updatePending = true;
}

void StarPositionLines::OnStarStats()
{
    StarsSelection* s = Selection();
    // -1 stands for no star, so comparing keys also catches a star being deselected.
    const int over = s && s->starOver.v() ? s->starOver.v()->key : -1;
    const int sel = s && s->starSel.v() ? s->starSel.v()->key : -1;
    if (over == starKeyOver && sel == starKeySel) return;
    starKeyOver = over;
    starKeySel = sel;
    pendingStats = true;
    updatePending = true;
}

void StarPositionLines::CreateLinesList()
{
    const std::vector<StarInfo>& stars = StarsList::Stars();
    lines.clear();
    // Reserving up front avoids moving lines while the list fills.
    lines.reserve(starKeys.size());
    for (int k : starKeys) {
        const bool valid = k >= 0 && k < static_cast<int>(stars.size());
        // An out-of-range key still gets an entry, without a star, so lines stays index for index
        // with starKeys.
        lines.emplace_back(this, valid ? &stars[static_cast<std::size_t>(k)] : nullptr);
    }
    lineSel = std::make_unique<StarPositionLine>(this, nullptr);
    lineSel->sel = true;
    lineOver = std::make_unique<StarPositionLine>(this, nullptr);
    lineOver->over = true;
}

void StarPositionLines::ClearLines()
{
    for (StarPositionLine& l : lines) l.ClearLine();
}

int StarPositionLines::builtLineCount() const
{
    int n = 0;
    for (const StarPositionLine& l : lines) n += l.line ? 1 : 0;
    if (lineSel && lineSel->line) ++n;
    return n;
}

void StarPositionLines::OnEnable()
{
    if (StarsSelection* s = Selection()) {
        // Removing before adding keeps a repeated enable from subscribing the handler twice.
        s->starOver.change -= {this, &StarPositionLines::OnStarStats};
        s->starSel.change -= {this, &StarPositionLines::OnStarStats};
        s->starOver.change += {this, &StarPositionLines::OnStarStats};
        s->starSel.change += {this, &StarPositionLines::OnStarStats};
    }
    // Picks up selection changes that happened while disabled. It returns early when the keys are
    // unchanged, so the update is requested separately below.
    OnStarStats();
    updatePending = true;
}

void StarPositionLines::OnDisable()
{
    ClearLines();
    if (resetTopics) resetTopics();
    if (StarsSelection* s = Selection()) {
        s->starOver.change -= {this, &StarPositionLines::OnStarStats};
        s->starSel.change -= {this, &StarPositionLines::OnStarStats};
        s->prioritizeStars.clear();
    }
}

void StarPositionLines::OnDestroy()
{
    // The lines refer to the material, so they are dropped before it is destroyed. A material not
    // owned here is left alone.
    lines.clear();
    lineSel.reset();
    lineOver.reset();
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (ownsMaterial && material && device) device->DestroyMaterial(material);
    if (ownsMaterial) material = {};
}

void StarPositionLines::LateUpdate()
{
    ObjectViewUpdater::LateUpdate();
    // The built lines go to this frame's drawing.
    for (StarPositionLine& l : lines)
        if (l.line && l.line->active) l.line->Draw3D();
    if (lineSel && lineSel->line && lineSel->line->active) lineSel->line->Draw3D();
}

// The label's opacity for a star whose distance takes the share e of the screen. It rises with a
// square from the hide finish to the hide start, stays at 1, then falls again past the show finish
// unless the star is a main one. Halfway through each ramp g = 0.5, giving 0.25 on the rise and
// 0.75 on the fall.
float StarPositionLines::TopicAlpha(int key, float e) const
{
    if (!enabledTopics) return 0.0f;
    // Key 0 is the Sun: its label follows showSun and ignores e.
    if (key == 0) {
        const StarsParticles* p = Control::A && Control::A->stars ? Control::A->stars->particles.get() : nullptr;
        return p && p->showSun ? 1.0f : 0.0f;
    }
    if (e > screenSizeTopicHideStart) {
        if (Contains(StarsList::StarKeysMain(), key) || e < screenSizeTopicShowFinish) return 1.0f;
        const float g = Clamp01((e - screenSizeTopicShowFinish) / (screenSizeTopicShowStart - screenSizeTopicShowFinish));
        return 1.0f - g * g;
    }
    if (e <= screenSizeTopicHideFinish) return 0.0f;
    const float g = Clamp01((e - screenSizeTopicHideFinish) / (screenSizeTopicHideStart - screenSizeTopicHideFinish));
    return g * g;
}

void StarPositionLines::UpdateOnChange()
{
    // The list is built only while empty, so new starKeys take effect once lines has been cleared.
    if (lines.empty() && !starKeys.empty()) CreateLinesList();
    Plat::Camera* cam = camera();
    // Leaving here keeps the pending flags set, as they are cleared further down.
    if (!cam) return;
    const std::vector<StarInfo>& stars = StarsList::Stars();
    // The camera is taken into local space, where star positions and Dist can be compared with it
    // directly.
    const Plat::Vector3 camPos = transform().InverseTransformPoint(cam->transform().position());
    const float m = camPos.magnitude();
    pendingStats = pendingTopics = pendingLines = false;
    // The on-screen share of a unit length at the camera's distance; at the
    // Sun itself every distance is off the screen.
    const float q = m > 0.0f ? CameraControl::CameraQuadSizePer(cam->fieldOfView(), m) : 0.0f;
    const float low = screenSizeAve - screenSizeRng;
    const float high = screenSizeAve + screenSizeRng;
    // Without listed stars there is no nearest distance: the selected star's
    // line then waits for a list.
    const bool haveList = !lines.empty() && lines.front().star;
    const float d0 = haveList ? lines.front().star->Dist : 0.0f;

    for (StarPositionLine& l : lines) {
        l.opacity = 0.0f;
        l.over = l.sel = false;
        if (enabledLines && l.star && m > 0.0f) {
            // The star's distance from the origin as a share of the screen; only values inside the
            // band around screenSizeAve are drawn.
            const float s = q * l.star->Dist;
            if (s > low && s < high) {
                // e is 0 at the band's centre and 1 at its edge. Halfway out, e = 0.5 and the
                // opacity is 1 - 0.125 = 0.875.
                const float e = 1.0f - Clamp01(1.0f - std::fabs(s - screenSizeAve) / screenSizeRng);
                l.opacity = 1.0f - e * e * e;
                if (l.opacity > 0.0f) {
                    const Plat::Vector3 foot{l.star->Pos3D.x, 0.0f, l.star->Pos3D.z};
                    const float f = Plat::Vector3::Distance(camPos, foot);
                    // Feet within 0.3 m of the camera give t = 0, and those beyond 1.7 m give 1,
                    // where m is the camera's distance from the origin. At f = m, t is 0.5 and the
                    // opacity is multiplied by 0.35 + 0.5 * 0.65 = 0.675.
                    const float t = Clamp01((f - 0.3f * m) / (1.4f * m));
                    l.opacity = l.opacity * kBaseShare + (1.0f - t) * l.opacity * (1.0f - kBaseShare);
                }
            }
            if (l.star->key == starKeyOver) {
                l.over = true;
                // Hover brightens a line that is already visible but does not reveal one outside
                // the band.
                l.opacity = l.opacity > 0.0f ? 1.0f : 0.0f;
            } else if (l.star->key == starKeySel) {
                l.sel = true;
                // Selection ignores the band: the line shows in full once the camera is farther
                // out than the first listed star.
                l.opacity = haveList && m > d0 ? 1.0f : 0.0f;
            }
        }
        // DrawCheck sets active again if the line is to be drawn, so a hidden one cannot keep last
        // time's state.
        if (l.line) l.line->active = false;
        l.DrawCheck(cam);
    }

    // A selected star off the list gets its own line.
    if (lineSel) {
        // A listed star is excluded because its own entry above already draws it.
        const bool extra = enabledLines && starKeySel >= 0 && starKeySel < static_cast<int>(stars.size()) &&
                           !Contains(starKeys, starKeySel) && haveList && m > d0;
        if (extra) {
            lineSel->SetStar(&stars[static_cast<std::size_t>(starKeySel)]);
            lineSel->over = starKeySel == starKeyOver;
            lineSel->opacity = 1.0f;
            lineSel->DrawCheck(cam);
        } else {
            lineSel->SetStar(nullptr);
        }
    }

    // The labels: faded by their distance's size on screen; the shown ones
    // are the selection's priority stars.
    StarsSelection* sel = Selection();
    if (sel) sel->prioritizeStars.clear();
    for (std::size_t p = 0; p < starKeysTopic.size(); ++p) {
        const int key = starKeysTopic[p];
        // Skipped keys get no colour call, while a valid key with zero alpha still does, which
        // hides its label.
        if (key < 0 || key >= static_cast<int>(stars.size())) continue;
        const float e = q * stars[static_cast<std::size_t>(key)].Dist;
        const float alpha = TopicAlpha(key, e);
        Plat::Color c = topicColor;
        if (alpha > 0.0f) {
            // The first topic key takes the selection colour outright. The others blend towards it
            // by at most half, at the band's centre, and not at all at its edge.
            if (p == 0) {
                c = topicSelColor;
            } else if (e > low && e < high) {
                const float w = 1.0f - Clamp01(1.0f - std::fabs(e - screenSizeAve) / screenSizeRng);
                c = Plat::Color::Lerp(topicColor, topicSelColor, (1.0f - w * w) * 0.5f);
            }
            if (sel) sel->prioritizeStars.push_back(key);
        }
        c.a *= alpha;
        if (setTopicColor) setTopicColor(key, c);
    }
}

// Splits space into 14 shells with geometrically growing radii and keeps up to 3 stars in each, so
// at most 42 keys come back, nearest first. Near stars would otherwise be crowded out by bright
// distant ones.
std::vector<int> StarPositionLines::UpdateStarsList()
{
    std::vector<StarInfo>& stars = StarsList::Stars();
    std::vector<int> candidates = StarsList::StarKeysIndi();
    // Sorts by descending brightness factor. Keys are used as indices without a check here, so
    // StarKeysIndi must hold valid ones.
    std::stable_sort(candidates.begin(), candidates.end(), [&stars](int a, int b) {
        return stars[static_cast<std::size_t>(a)].AMagP > stars[static_cast<std::size_t>(b)].AMagP;
    });
    const float q200 = CameraControl::CameraQuadSizePer(60.0f, kShellViewDistance);
    const float R = (0.55f + 0.35f * 0.5f) / q200;
    auto stretched = [&stars](int key) {
        const Plat::Vector3& p = stars[static_cast<std::size_t>(key)].Pos3D;
        // Height counts for more: a star at (0, 10, 0) is measured as 17.7 away.
        return Plat::Vector3{p.x, kShellStretchY * p.y, p.z}.magnitude();
    };
    std::vector<int> taken;
    std::vector<char> isTaken(stars.size(), 0);
    // Stars measured at 1 or less fall in no shell, which also leaves out the Sun at the origin.
    float inner = 1.0f;
    for (int k = 1; k <= kShells; ++k) {
        // This is R to the power k / 14, so each radius is a fixed multiple of the one before. If
        // R were 128, two steps would double it.
        const float outer = std::exp(std::log(R) * static_cast<float>(k) / static_cast<float>(kShells));
        int inShell = 0;
        auto take = [&](int key) {
            if (inShell >= kPerShell || key < 0 || key >= static_cast<int>(stars.size()) ||
                isTaken[static_cast<std::size_t>(key)])
                return;
            const float d = stretched(key);
            // The outer edge belongs to the shell and the inner one does not, so a star on a
            // boundary fits exactly one shell.
            if (!(d > inner && d <= outer)) return;
            isTaken[static_cast<std::size_t>(key)] = 1;
            taken.push_back(key);
            ++inShell;
        };
        // Main stars claim places first, and the brightest remaining candidates fill what is left.
        for (int key : StarsList::StarKeysMain()) take(key);
        for (int key : candidates) {
            if (inShell >= kPerShell) break;
            take(key);
        }
        inner = outer;
    }
    std::stable_sort(taken.begin(), taken.end(), [&stars](int a, int b) {
        return stars[static_cast<std::size_t>(a)].Dist < stars[static_cast<std::size_t>(b)].Dist;
    });
    if (taken.size() > kMaxNearStars) taken.resize(kMaxNearStars);
    return taken;
}

}  // namespace CaelixControl
