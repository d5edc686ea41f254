#pragma once
// The banners of the banner screen (SKV3UIScreen_Ads), each a component on
// its own object below the screen:
//
// BannerAdBase: an id for the analytics ("AdShow", "AdClick"), the screen
// manager and a kind. BannerAdCustom: a banner with one button and a link;
// valid only with a link; a tap reports "AdClick" with the banner object's
// name and opens the link (MainMenuLinks::Open). BannerAdTelvik: a
// partner's banner, no behaviour of its own (none is placed in the app).
// BannerAdSkyvaneVR: the VR edition's banner with its turning titles (not
// placed either while there is no VR edition to point at).
// BannerAdStarstall: the shop banner: one of its main pictures (the next one
// each time it is shown, the first drawn at random) and the carousel of
// shop items (Starstall::Carousel), whose taps report "AdClick" and open
// the item's link. Valid only with at least one main picture.
// Main thread only.

#include "app/screens/menu/SKV3UIScreen_Ads_Carousel.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/base/EaseOne.h"

#include <limits>

#include <string>
#include <vector>

namespace Plat {
class FieldList;
class RectTransform;
class SceneObject;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI {
class SKV3UIControl;
}

namespace Caelix::SKV3::UI::Screens::Components::Ads {

class BannerAdBase : public Plat::Behaviour {
public:
    enum class Type { SKV3Ad1, SKV3Ad2, SKV3Ad3, SKV3Merch, SkyvaneVR, Other };

    std::string id;
    Plat::Ref<SKV3UIControl> ui;
    Type type = Type::Other;

    // The id, or the kind's name when the id is empty.
    virtual std::string ToString() const;
    virtual bool IsBannerValid() { return true; }
    virtual void Init(SKV3UIControl* manager);

    static const char* TypeName(Type type);
    static void Describe(Plat::FieldList& fields);
};

class BannerAdCustom : public BannerAdBase {
public:
    Plat::Ref<Caelix::UI::UIButton> button;
    std::string targetURL;

    bool IsBannerValid() override { return !targetURL.empty(); }
    void Init(SKV3UIControl* manager) override;
    virtual void BannerAction();

    static void Describe(Plat::FieldList& fields);

private:
    bool bound_ = false;
};

class BannerAdTelvik : public BannerAdCustom {};

// The VR edition's banner: the store badge and a list of titles that take
// turns, the next sliding up from below as the shown one leaves upwards.
class BannerAdSkyvaneVR : public BannerAdCustom {
public:
    struct AnimatedTitlesList {
        // The titles are this rectangle's children (at least one).
        Plat::Ref<Plat::RectTransform> parent;
        int keyPrev = -1;
        int keyAct = -1;
        float keyProgress = 1.0f;
        float switchInTime = std::numeric_limits<float>::quiet_NaN();
        float switchDuration = 1.0f;
        float switchPeriod = 5.0f;
        EaseOne::Ease switchEase = EaseOne::Ease::OutSine;
        bool initDone = false;

        void Init();
        void Reset();
        void ShowTitle(int key);
        // One frame of `seconds`.
        void Frame(float seconds);
        void UpdatePositions();
        int Count() const;
    };

    Plat::Ref<Plat::SceneObject> imageGooglePlay;
    Plat::Ref<Plat::SceneObject> imageAppStore;
    AnimatedTitlesList animatedTitlesList;

    // The link: the VR edition's page on the web site (its badge shown).
    void UpdateLink();
    bool IsBannerValid() override;
    void Init(SKV3UIControl* manager) override;
    void BannerAction() override;

protected:
    void OnEnable() override { animatedTitlesList.Reset(); }
    void LateUpdate() override;
};

class BannerAdStarstall : public BannerAdCustom {
public:
    std::vector<Plat::Ref<Plat::SceneObject>> mainImages;
    // The banner artwork each main picture shows (BannerArtwork), by index.
    std::vector<std::string> mainImageArtwork;
    Plat::Ref<Starstall::Carousel> carousel;
    int mainImageKey = -1;

    void Init(SKV3UIControl* manager) override;
    bool IsBannerValid() override { return !mainImages.empty(); }
    void ActionCarouselCell(const Starstall::CellData& data);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads
