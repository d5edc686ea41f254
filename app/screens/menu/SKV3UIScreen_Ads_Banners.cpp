/*
 * Carries a banner from wiring to tap: Init stores the screen manager and hooks the button,
 * OnEnable prepares what a showing displays, and a tap goes through the virtual BannerAction, or
 * the carousel's callback, to a click report and then the link. The turning titles keep two
 * indices, an eased progress and a countdown between frames; Frame advances them and
 * UpdatePositions turns them into anchors.
 */
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"

#include "app/shell/SKV3Firebase.h"
#include "app/shell/SKV3UIControl.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Artwork.h"
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"
#include "platform/canvas/Image.h"
#include "platform/core/FieldList.h"
#include "platform/core/Random.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "ui/base/UIButton.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens::Components::Ads {

namespace {

// With no analytics instance the report is dropped, and the caller still goes on to open the link.
void ReportClick(std::string_view name)
{
    if (SKV3Firebase* a = SKV3Firebase::Instance()) a->AdClick(name);
}

}  // namespace

const char* BannerAdBase::TypeName(Type t)
{
    switch (t) {
    case Type::SKV3Ad1: return "SKV3Ad1";
    case Type::SKV3Ad2: return "SKV3Ad2";
    case Type::SKV3Ad3: return "SKV3Ad3";
    case Type::SKV3Merch: return "SKV3Merch";
    case Type::SkyvaneVR: return "SkyvaneVR";
    case Type::Other: return "Other";
    }
    return "Other";
}

std::string BannerAdBase::ToString() const { return id.empty() ? std::string(TypeName(type)) : id; }

void BannerAdBase::Init(SKV3UIControl* manager) { ui = manager; }

void BannerAdBase::Describe(Plat::FieldList& f) { f.Add("id", &BannerAdBase::id); }

void BannerAdCustom::Init(SKV3UIControl* manager)
{
    BannerAdBase::Init(manager);
    // A second Init must not add a second handler, or one tap would report and open twice. The
    // flag is set even without a button, so the button has to be assigned before the first Init.
    if (bound_) return;
    bound_ = true;
    if (Caelix::UI::UIButton* b = button.get()) b->onClick.Add([this] { BannerAction(); });
}

void BannerAdCustom::BannerAction()
{
    if (targetURL.empty()) return;
    ReportClick(name());
    MainMenuLinks::Open(targetURL);
}

void BannerAdCustom::Describe(Plat::FieldList& f)
{
    BannerAdBase::Describe(f);
    f.Add("button", &BannerAdCustom::button);
    f.Add("targetURL", &BannerAdCustom::targetURL);
}

int BannerAdSkyvaneVR::AnimatedTitlesList::Count() const
{
    return parent ? static_cast<int>(parent->sceneObject().childCount()) : 0;
}

void BannerAdSkyvaneVR::AnimatedTitlesList::Init()
{
    initDone = true;
    const int n = Count();
    // Any title but the last: the list then turns through the last first.
    keyAct = n > 1 ? Plat::Random::Range(0, n - 1) : 0;
    keyPrev = -1;
    keyProgress = 1.0f;
    switchInTime = switchPeriod;
    UpdatePositions();
}

// Drops a slide in progress and puts the current title at rest with a full wait ahead; keyAct is
// kept, or drawn by Init on first use.
void BannerAdSkyvaneVR::AnimatedTitlesList::Reset()
{
    if (!initDone) {
        Init();
        return;
    }
    keyPrev = -1;
    keyProgress = 1.0f;
    switchInTime = switchPeriod;
    UpdatePositions();
}

void BannerAdSkyvaneVR::AnimatedTitlesList::ShowTitle(int key)
{
    if (!initDone) Init();
    keyAct = key;
    Reset();
}

void BannerAdSkyvaneVR::AnimatedTitlesList::Frame(float seconds)
{
    const int n = Count();
    if (n == 0) return;
    if (keyProgress < 1.0f) {
        const EaseOne::Func ease = EaseOne::GetFunc(switchEase);
        const EaseOne::Func inverse = EaseOne::GetFuncInv(switchEase);
        // keyProgress holds the eased value, so it is turned back to linear time before the step
        // is added. With a sine-out curve 0.5 becomes 0.333; a 0.1 s frame of a 1 s slide makes it
        // 0.433, which eases to about 0.63.
        float linear = inverse ? inverse(keyProgress) : keyProgress;
        linear = std::clamp(linear + seconds / switchDuration, 0.0f, 1.0f);
        keyProgress = ease ? ease(linear) : linear;
        UpdatePositions();
        // Held at the full period during the slide, so the wait counts from its end.
        switchInTime = switchPeriod;
        return;
    }
    switchInTime -= seconds;
    if (switchInTime < 0.0f) {
        switchInTime = switchPeriod;
        keyPrev = keyAct;
        keyAct = (keyAct + 1) % n;
        keyProgress = 0.0f;
    }
}

void BannerAdSkyvaneVR::AnimatedTitlesList::UpdatePositions()
{
    if (!parent) return;
    Plat::SceneObject& list = parent->sceneObject();
    for (int i = 0; i < static_cast<int>(list.childCount()); ++i) {
        Plat::SceneObject* title = list.GetChild(static_cast<std::size_t>(i));
        const bool shown = i == keyAct || i == keyPrev;
        if (title->activeSelf() != shown) title->SetActive(shown);
        Plat::RectTransform* rt = title->GetComponent<Plat::RectTransform>();
        if (!rt || !shown) continue;
        // The new title's lower edge runs from -1 to 0 and the old one's from 0 to 1, one height
        // apart. At progress 0.25 the new one spans -0.75 to 0.25 and the old one 0.25 to 1.25.
        const float low = i == keyAct ? keyProgress - 1.0f : keyProgress;
        rt->anchorMin({0.0f, low});
        rt->anchorMax({1.0f, low + 1.0f});
    }
}

void BannerAdSkyvaneVR::UpdateLink()
{
    targetURL.clear();
    if (Plat::SceneObject* o = imageGooglePlay.get()) o->SetActive(false);
    if (Plat::SceneObject* o = imageAppStore.get()) o->SetActive(false);
    targetURL = MainMenuLinks::Address(MainMenuLinks::VR);
    if (Plat::SceneObject* o = imageGooglePlay.get()) o->SetActive(true);
}

bool BannerAdSkyvaneVR::IsBannerValid()
{
    UpdateLink();
    return !targetURL.empty();
}

void BannerAdSkyvaneVR::Init(SKV3UIControl* manager)
{
    BannerAdCustom::Init(manager);
    animatedTitlesList.Reset();
}

void BannerAdSkyvaneVR::BannerAction()
{
    UpdateLink();
    if (targetURL.empty()) {
        // With no address to open, the tap leaves the screen instead.
        if (SKV3UIControl* m = ui.get()) m->SetScreenBack();
        return;
    }
    BannerAdCustom::BannerAction();
}

void BannerAdSkyvaneVR::LateUpdate() { animatedTitlesList.Frame(Plat::Time::deltaTime()); }

void BannerAdStarstall::Init(SKV3UIControl* manager)
{
    BannerAdCustom::Init(manager);
    if (Starstall::Carousel* c = carousel.get())
        c->Init([this](const Starstall::CellData& d) { ActionCarouselCell(d); });
}

void BannerAdStarstall::OnEnable()
{
    if (mainImages.empty()) return;
    const int n = static_cast<int>(mainImages.size());
    // A negative key means no picture has been picked yet; after the draw each enabling steps on
    // and wraps, with two pictures 0, 1, 0.
    mainImageKey = mainImageKey < 0 ? Plat::Random::Range(0, n) : (mainImageKey + 1) % n;
    for (int i = 0; i < n; ++i) {
        if (Plat::SceneObject* o = mainImages[static_cast<std::size_t>(i)].get()) o->SetActive(i == mainImageKey);
    }
    // The pictures reach the device once one is current.
    Plat::SceneObject* shown = mainImages[static_cast<std::size_t>(mainImageKey)].get();
    const std::size_t key = static_cast<std::size_t>(mainImageKey);
    // Filled only while the sprite is invalid, and tried again at a later enabling if that fails.
    // White leaves the picture's own colours untinted; a failure keeps the image's colour.
    if (Plat::Image* image = shown ? shown->GetComponent<Plat::Image>() : nullptr;
        image && !image->sprite().valid() && key < mainImageArtwork.size()) {
        const Plat::Sprite s = BannerArtwork::Sprite(mainImageArtwork[key]);
        if (s.valid()) {
            image->sprite(s);
            image->color(Plat::Color::white);
        }
    }
}

void BannerAdStarstall::ActionCarouselCell(const Starstall::CellData& data)
{
    if (data.link.empty()) return;
    // Reports the banner's name, not the item's, so taps on different items give the same report.
    ReportClick(name());
    MainMenuLinks::Open(data.link);
}

void BannerAdStarstall::Describe(Plat::FieldList& f)
{
    BannerAdCustom::Describe(f);
    f.Add("carousel", &BannerAdStarstall::carousel);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads
