/*
 * Builds the banner screen in code and decides which banner is on view. Build creates the shop
 * banner with its carousel and close button, Init drops invalid banners and hides the rest, and
 * TweenOpen picks one if none has been chosen. The ads list is both the set of banners and the
 * queue: ShowAd moves the banner it shows to the back. Which banner is showing is not stored but
 * read from the objects' active flags by ActiveBanner, on which the sub-screen name and the
 * analytics reports rely.
 */
#include "app/screens/menu/SKV3UIScreen_Ads.h"

#include "app/shell/SKV3Firebase.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Artwork.h"
#include "app/screens/menu/SKV3UIScreen_Ads_Banners.h"
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"
#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens {

using Components::Ads::BannerAdBase;
using Components::Ads::BannerAdStarstall;
namespace Starstall = Components::Ads::Starstall;

namespace {

// The shop's items: picture and page.
struct ShopItem {
    // The picture is handed to the carousel as a file name; the path becomes a full address
    // through MainMenuLinks::Address.
    const char* picture;
    const char* path;
};
// The order here is the order of the carousel's data.
constexpr ShopItem kShopItems[] = {
    {"shop_item_1.png", "/shop/poster"}, {"shop_item_2.png", "/shop/mug"},        {"shop_item_3.png", "/shop/shirt"},
    {"shop_item_4.png", "/shop/cap"},    {"shop_item_5.png", "/shop/star-chart"},
};

// The banner itself counts as being under the holder. A null holder gives false, since the loop
// ends before comparing a null parent.
bool UnderHolder(const Plat::SceneObject* banner, const Plat::SceneObject* holder)
{
    for (const Plat::SceneObject* o = banner; o; o = o->parent())
        if (o == holder) return true;
    return false;
}

}  // namespace

void SKV3UIScreen_Ads::Build()
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    Kit::Place(root, Kit::Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
    Kit::Panel(*root, "Dim", Plat::Color{0.0f, 0.0f, 0.0f, 0.6f});
    backgroundCloser = Kit::BackgroundCloser(*root);

    Plat::RectTransform* holder = Kit::Rect(*root, "CustomBannerAds");
    Kit::Place(holder, Kit::Anchor::Center, {0.0f, 0.0f}, {1280.0f, 800.0f});
    customBannerAdsHolder = &holder->sceneObject();

    // The shop banner.
    Plat::RectTransform* shop = Kit::Panel(*holder, "BannerShop");
    BannerAdStarstall* banner = shop->sceneObject().AddComponent<BannerAdStarstall>();
    // This id is what GetSubScreenID returns and what analytics receives while the banner shows;
    // without it both fall back to the object's name.
    banner->id = "Shop";
    banner->type = BannerAdBase::Type::SKV3Merch;
    banner->targetURL = MainMenuLinks::Address(MainMenuLinks::Shop);
    shopBanner = banner;

    Plat::RectTransform* pictures = Kit::Rect(*shop, "MainPictures");
    // The bottom 420 units are left to the carousel strip, whose top edge is set at 376, so 44
    // units stay free between them.
    pictures->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 420.0f}, {0.0f, 0.0f});
    pictures->sceneObject().AddComponent<Plat::Image>()->color(Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    banner->button = pictures->sceneObject().AddComponent<Caelix::UI::UIButton>();
    // Objects and file names are added in the same pass, so entry i of mainImages belongs to entry
    // i of mainImageArtwork. The file names count from 1.
    for (int i = 1; i <= 2; ++i) {
        Plat::RectTransform* picture = Kit::Rect(*pictures, "MainImage" + std::to_string(i));
        Plat::Image* image = picture->sceneObject().AddComponent<Plat::Image>();
        image->color(Kit::Lighter(Kit::PanelColor, 0.08f));
        image->preserveAspect(true);
        banner->mainImages.emplace_back(&picture->sceneObject());
        banner->mainImageArtwork.push_back("shop_main_" + std::to_string(i) + ".png");
    }
    Plat::TextComponent* title =
        Kit::Label(*pictures, "Title", "The Caelix shop", Kit::Title, Plat::TextAlignment::Left);
    Kit::Place(title->GetComponent<Plat::RectTransform>(), Kit::Anchor::BottomLeft, {Kit::Margin, 72.0f},
               {800.0f, 48.0f});
    Plat::TextComponent* caption = Kit::Label(*pictures, "Caption", "Posters, mugs and shirts with the sky on them",
                                              Kit::Body, Plat::TextAlignment::Left, Kit::TextSecondary);
    Kit::Place(caption->GetComponent<Plat::RectTransform>(), Kit::Anchor::BottomLeft, {Kit::Margin, 32.0f},
               {800.0f, 36.0f});

    // The carousel strip: the scroll view beside the next button.
    Plat::RectTransform* strip = Kit::Rect(*shop, "CarouselStrip");
    // Three items in view: the cells as high as the strip, the strip's
    // height following its width (the carousel keeps the fitter's ratio).
    strip->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, 376.0f}, {0.5f, 0.0f});
    Plat::AspectRatioFitter* fitter = strip->sceneObject().AddComponent<Plat::AspectRatioFitter>();
    fitter->aspectMode(Plat::AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The ratio is the strip's size in the 1280 wide holder: 1232 by 352. The next button takes 80
    // units at the right, which leaves a viewport 1152 wide.
    fitter->aspectRatio(1232.0f / 352.0f);
    Caelix::UI::UIButton* next = Kit::Button(*strip, "ButtonNext", "\u203A", Kit::Title);
    Plat::RectTransform* nextRect = next->GetComponent<Plat::RectTransform>();
    nextRect->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-80.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.5f});
    Plat::RectTransform* viewport = Kit::Rect(*strip, "Viewport");
    viewport->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-80.0f, 0.0f});
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    Plat::ScrollRect* scroll = viewport->sceneObject().AddComponent<Plat::ScrollRect>();
    scroll->vertical = false;
    Plat::RectTransform* content = Kit::Rect(*viewport, "Content");
    scroll->content = content;
    Plat::RecycledScrollList* list = viewport->sceneObject().AddComponent<Plat::RecycledScrollList>();
    list->scrollRect = scroll;
    list->orientation = Plat::RecycledScrollList::Orientation::Horizontal;
    list->snapping = true;
    list->snapSeconds = 0.35f;

    // The template hangs on the strip, not on the scrolled content, and is switched off below, so
    // it never appears as an item itself. The carousel gets it as cellProtoform.
    Plat::RectTransform* cellRect = Kit::Rect(*strip, "CellTemplate");
    Plat::Image* cellImage = cellRect->sceneObject().AddComponent<Plat::Image>();
    cellImage->preserveAspect(true);
    Caelix::UI::UIButton* cellButton = cellRect->sceneObject().AddComponent<Caelix::UI::UIButton>();
    cellButton->enableOver = false;
    auto* cell = cellRect->sceneObject().AddComponent<Starstall::CarouselCell>();
    cell->image = cellImage;
    cell->button = cellButton;
    cellRect->sceneObject().SetActive(false);

    auto* carousel = strip->sceneObject().AddComponent<Starstall::Carousel>();
    carousel->scrollView = list;
    carousel->cellProtoform = cell;
    carousel->holder = strip;
    carousel->aspectFitter = fitter;
    carousel->buttonNext = next;
    carousel->autoTweenOnTime = CarouselPeriodSeconds;
    // The sprites start empty and just the picture names are given, so this code loads no artwork.
    for (const ShopItem& item : kShopItems)
        carousel->data.push_back({Plat::Sprite{}, item.picture, MainMenuLinks::Address(item.path)});
    banner->carousel = carousel;
    // Hidden until ShowAd picks it. An active banner would count as already chosen in TweenOpen.
    shop->sceneObject().SetActive(false);
    ads.emplace_back(banner);

    // The button belongs to the holder, not to the shop banner, so it serves whichever banner is
    // shown inside the holder and disappears with the holder for one outside it.
    Caelix::UI::UIButton* close = Kit::Localize(Kit::Button(*holder, "ButtonClose", "Close"), "ui/common/close");
    Kit::Place(close->GetComponent<Plat::RectTransform>(), Kit::Anchor::TopRight, {Kit::Margin, Kit::Margin},
               {160.0f, Kit::Touch});
    buttonsClose.emplace_back(close);
}

void SKV3UIScreen_Ads::Init(SKV3UIControl* manager)
{
    // Read before the base Init runs, so the rest is done on the first call alone. Adding the
    // handlers again would call ActionClose twice for one click.
    const bool first = !initDone();
    SKV3UIScreen::Init(manager);
    if (!first) return;
    for (const auto& b : buttonsClose)
        if (Caelix::UI::UIButton* button = b.get()) button->onClick.Add([this] { ActionClose(); });
    // Going backwards keeps erase from disturbing entries still to be visited: removing index 1 of
    // three shifts index 2, which has been handled. The loop also ends correctly for an empty
    // list, where counting down from size - 1 would wrap around.
    for (std::size_t i = ads.size(); i-- > 0;) {
        BannerAdBase* banner = ads[i].get();
        if (banner && banner->IsBannerValid()) {
            banner->Init(manager);
            // Shown only once chosen.
            banner->sceneObject().SetActive(false);
        } else {
            ads.erase(ads.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void SKV3UIScreen_Ads::TweenOpen()
{
    // A banner picked through ShowAd before opening is kept. With no valid banner left, the screen
    // opens without one.
    if (!ActiveBanner() && !ads.empty()) ShowAd(0);
    SKV3UIScreen::TweenOpen();
}

void SKV3UIScreen_Ads::ShowAd(BannerAdBase* banner)
{
    const auto it =
        std::find_if(ads.begin(), ads.end(), [banner](const auto& r) { return banner && r.get() == banner; });
    if (it != ads.end()) ShowAd(static_cast<int>(it - ads.begin()));
}

// Shows one banner, hides the others and moves it to the back of the queue. With A, B, C,
// ShowAd(0) shows A and leaves B, C, A, so the next ShowAd(0) shows B. Indices are therefore valid
// only until the next call. An index out of range changes nothing.
void SKV3UIScreen_Ads::ShowAd(int adKey)
{
    if (adKey < 0 || adKey >= static_cast<int>(ads.size())) return;
    BannerAdBase* shown = ads[static_cast<std::size_t>(adKey)].get();
    for (const auto& r : ads) {
        if (BannerAdBase* b = r.get(); b && b != shown) b->sceneObject().SetActive(false);
    }
    if (!shown) return;
    // A banner placed outside the holder turns the holder off, and the close button inside it too.
    if (Plat::SceneObject* holder = customBannerAdsHolder.get())
        holder->SetActive(UnderHolder(&shown->sceneObject(), holder));
    shown->sceneObject().SetActive(true);
    // The reference is copied first because erase destroys the entry it came from.
    Plat::Ref<BannerAdBase> keep = ads[static_cast<std::size_t>(adKey)];
    ads.erase(ads.begin() + adKey);
    ads.push_back(std::move(keep));
}

BannerAdBase* SKV3UIScreen_Ads::ActiveBanner() const
{
    // Tests the banner's own flag, not the whole hierarchy, so a choice made while the screen is
    // still inactive is found as well.
    for (const auto& r : ads) {
        if (BannerAdBase* b = r.get(); b && b->sceneObject().activeSelf()) return b;
    }
    return nullptr;
}

std::string SKV3UIScreen_Ads::GetSubScreenID() const
{
    const BannerAdBase* b = ActiveBanner();
    if (!b) return {};
    return b->id.empty() ? b->name() : b->id;
}

void SKV3UIScreen_Ads::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    // ActiveBanner can return a banner while the screen is hidden, so this check is what keeps
    // hidden banners from being reported.
    if (!sceneObject().activeInHierarchy()) return;
    const BannerAdBase* b = ActiveBanner();
    if (!b) return;
    // Sent every frame a banner is on view, so a switch made by ShowAd reaches analytics without
    // ShowAd having to report it. Both branches become views to share one type, and the view is
    // meant to last just for this call.
    if (SKV3Firebase* analytics = SKV3Firebase::Instance())
        analytics->AdShow(b->id.empty() ? std::string_view(b->name()) : std::string_view(b->id));
}

void SKV3UIScreen_Ads::OnDisable()
{
    SKV3UIScreen::OnDisable();
    // LateUpdate reports nothing once the screen is inactive, so the end of the showing has to be
    // sent from here.
    if (SKV3Firebase* analytics = SKV3Firebase::InstanceIfExists()) analytics->AdHide();
}

// Adds no fields of its own; Build sets up this screen's parts in code.
void SKV3UIScreen_Ads::Describe(Plat::FieldList& f) { SKV3UIScreen::Describe(f); }

}  // namespace Caelix::SKV3::UI::Screens
