/*
 * Handles taps on the advertising banners: the click is reported to analytics under the banner's
 * name and a link is opened. The custom banner has one button with one address; the Starstall
 * banner adds a carousel whose cells bring their own links, and a main picture that changes at
 * each enabling. Each Init runs its base's Init first.
 */
#include "app/SKV3UIScreen_Ads_Banners.h"

#include "app/SKV3Firebase.h"
#include "app/SKV3UIControl.h"
#include "app/SKV3UIScreen_Ads_Artwork.h"
#include "app/SKV3UIScreen_MainMenuLinks.h"
#include "platform/canvas/Image.h"
#include "platform/core/FieldList.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UIButton.h"

namespace Caelix::SKV3::UI::Screens::Components::Ads {

namespace {

// Without an analytics instance the click goes unreported, and the link still opens.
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
    // Adding the listener twice would report and open twice for one tap. The flag is set even
    // without a button, so the button has to be assigned before the first Init.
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

void BannerAdStarstall::Init(SKV3UIControl* manager)
{
    BannerAdCustom::Init(manager);
    // The callback holds a plain pointer to this banner, so the carousel must not call it once the
    // banner is gone.
    if (Starstall::Carousel* c = carousel.get())
        c->Init([this](const Starstall::CellData& d) { ActionCarouselCell(d); });
}

void BannerAdStarstall::OnEnable()
{
    if (mainImages.empty()) return;
    const int n = static_cast<int>(mainImages.size());
    // A negative key means that no picture was shown yet: the first is drawn at random, the later
    // ones follow in order. With three pictures, 2 is followed by 0.
    mainImageKey = mainImageKey < 0 ? Plat::Random::Range(0, n) : (mainImageKey + 1) % n;
    for (int i = 0; i < n; ++i) {
        if (Plat::SceneObject* o = mainImages[static_cast<std::size_t>(i)].get()) o->SetActive(i == mainImageKey);
    }
    // The pictures reach the device once one is current.
    Plat::SceneObject* shown = mainImages[static_cast<std::size_t>(mainImageKey)].get();
    const std::size_t key = static_cast<std::size_t>(mainImageKey);
    // Only the shown picture is filled, and only while it has no valid sprite; after a failure it
    // is tried again at its next turn. The artwork list may be shorter than the picture list.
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
    ReportClick(name());
    MainMenuLinks::Open(data.link);
}

void BannerAdStarstall::Describe(Plat::FieldList& f)
{
    BannerAdCustom::Describe(f);
    f.Add("carousel", &BannerAdStarstall::carousel);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Ads
