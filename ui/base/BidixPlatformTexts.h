#pragma once
// Caelix::InstallBidixPlatformTexts: fills the right-to-left switch's text
// hooks (BidixTextHooks) with the platform's text components, so Persian
// and Hebrew texts get their right-to-left companions in the world and on
// the interface canvas alike. A Plat::TextComponent is a canvas text when
// its object has a Plat::RectTransform, else a world text; a
// Plat::RightToLeftTextComponent is the right-to-left kind of either. A
// canvas companion is a child filling its source's rectangle, placed by the
// source's vertical layout group (middle centre, no forced expansion).
// The text components' class-wide created and destroyed notifications are
// forwarded to the hooks' events. Installing again replaces the hooks and
// the forwarding (no second subscription). Main thread only.

namespace Caelix {

void InstallBidixPlatformTexts();

}  // namespace Caelix
