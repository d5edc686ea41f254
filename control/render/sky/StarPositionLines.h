#pragma once
// CaelixControl::StarPositionLines: the near-stars view's position lines. A
// set of nearby stars (starKeys, nearest first) each get a triangle of 3D
// lines: from the star straight down to the ecliptic plane, along the plane
// to the Sun and back up to the star. A line shows while the on-screen size
// of its star's distance from the Sun lies between 0.20 and 0.90 of the
// screen height (fully at 0.55), so that zooming out fades the nearer stars
// and brings in the farther ones; lines whose foot lies far from the camera
// keep 35 per cent. The hovered star's line is drawn fully in colorOver
// whenever it would show; the selected star's fully in colorSel once the
// camera is farther out than the nearest listed star (a selected star off
// the list gets an extra line then). The Sun (a star at the origin) never
// has a line.
//
// The same redraw fades the labels of starKeysTopic (main stars stay, other
// labels fade out between 0.85 and 0.95 and all fade in between 0.15 and
// 0.25 of the screen) through the `setTopicColor` hook of the star labels,
// and hands the stars whose labels show to the star selection as priority
// stars. Disabling removes the lines, hands the labels back to the main
// stars (`resetTopics`) and clears the priority stars.
//
// Everything happens in the change-driven redraw; each frame only queues the
// built lines (Plat::Line3D draws for one frame). Library lines exist only
// while visible. Main thread only.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector3.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace CaelixControl {

struct StarInfo;
class StarsSelection;

class StarPositionLines : public ObjectViewUpdater {
public:
    struct StarPositionLine {
        StarPositionLine(StarPositionLines* owner, const StarInfo* star);
        StarPositionLines* holder = nullptr;
        const StarInfo* star = nullptr;
        std::unique_ptr<Plat::Line3D> line;
        float opacity = 1.0f;
        bool over = false;
        bool sel = false;
        std::array<Plat::Color32, 3> c32;
        std::vector<Plat::Vector3> points;

        void SetStar(const StarInfo* value);
        void CreateLine();
        void ClearLine() { line.reset(); }
        bool DrawCheck(Plat::Camera* camera);
    };

    StarPositionLines() = default;
    ~StarPositionLines() override;

    Plat::MaterialHandle material;
    Plat::TextureHandle texture;
    Plat::Color colorDef{0.45f, 0.65f, 1.0f, 0.8f};
    Plat::Color colorSel{0.4f, 0.9f, 1.0f, 1.0f};
    Plat::Color colorOver{1.0f, 0.85f, 0.4f, 1.0f};
    float weight = 2.0f;
    // The material was made for these lines and goes with them.
    bool ownsMaterial = false;
    std::vector<int> starKeys;
    std::vector<int> starKeysTopic;
    std::vector<StarPositionLine> lines;
    std::unique_ptr<StarPositionLine> lineSel;
    std::unique_ptr<StarPositionLine> lineOver;
    float screenSizeAve = 0.55f;
    float screenSizeRng = 0.35f;
    float screenSizeTopicShowStart = 0.95f;
    float screenSizeTopicShowFinish = 0.85f;
    float screenSizeTopicHideStart = 0.25f;
    float screenSizeTopicHideFinish = 0.15f;
    int starKeyOver = -1;
    int starKeySel = -1;
    bool pendingStats = false;
    bool enabledTopics = false;
    bool enabledLines = false;
    bool pendingTopics = false;
    bool pendingLines = false;

    // The star labels' hooks (joined with the label list): recolour a
    // key's label, and hand the default labels back to the main stars.
    std::function<void(int key, const Plat::Color& color)> setTopicColor;
    std::function<void()> resetTopics;
    // The labels' template colour and their selection colour.
    Plat::Color topicColor{1.0f, 1.0f, 1.0f, 1.0f};
    Plat::Color topicSelColor{0.4f, 0.9f, 1.0f, 1.0f};
    // The selection read and fed (the hub's star selection when null).
    Plat::Ref<StarsSelection> selection;

    void EnableLines(bool value);
    void EnableTopics(bool value);
    void OnStarStats();
    void CreateLinesList();
    void ClearLines();
    // The near stars by the fourteen-shell rule: in each of 14 shells of
    // stretched distance (1 to about 167 parsecs, logarithmic) up to three
    // stars, main stars first, then the brightest; at most 500, nearest
    // first.
    static std::vector<int> UpdateStarsList();

    // Library lines that exist now (tests).
    int builtLineCount() const;
    void Redraw() { UpdateOnChange(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void UpdateOnChange() override;
    void OnDestroy() override;

private:
    StarsSelection* Selection() const;
    float TopicAlpha(int key, float e) const;
};

}  // namespace CaelixControl
