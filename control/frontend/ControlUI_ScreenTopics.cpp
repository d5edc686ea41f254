/*
 * Keeps the current caption in four strings, a text and a term for each line, and rewrites both
 * text components from them. Set stores a changed caption, switches the line objects, calls
 * control, adjusts the language subscription and then writes the text. A language change enters at
 * UpdateText directly, so it rewrites the lines without calling control.
 */
#include "control/frontend/ControlUI_ScreenTopics.h"

#include "control/frontend/TextDirection.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

namespace CaelixControl {

// Removing the handler before adding it keeps a single registration however often Set runs.
void ControlUI_ScreenTopics::Follow(bool on)
{
    Plat::Event<>& ev = Plat::Localization::Instance().OnLocalizeEvent;
    ev.Remove({this, &ControlUI_ScreenTopics::UpdateText});
    if (on) ev.Add({this, &ControlUI_ScreenTopics::UpdateText});
}

void ControlUI_ScreenTopics::Set(const std::string& mainText, const std::string& mainTerm,
                                 const std::string& subText, const std::string& subTerm)
{
    // After Clear the stored fields are empty, so setting the former caption again counts as a
    // change and calls control anew.
    if (mainText == main && mainTerm == mainLocalized && subText == sub && subTerm == subLocalized) return;
    main = mainText;
    mainLocalized = mainTerm;
    sub = subText;
    subLocalized = subTerm;
    // A line with neither text nor term has its object switched off.
    if (Plat::TextComponent* t = T_Main.get()) t->sceneObject().SetActive(!main.empty() || !mainLocalized.empty());
    if (Plat::TextComponent* t = T_Sub.get()) t->sceneObject().SetActive(!sub.empty() || !subLocalized.empty());
    if (control) control();
    Follow(!mainLocalized.empty() || !subLocalized.empty());
    UpdateText();
}

void ControlUI_ScreenTopics::UpdateText()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    if (Plat::TextComponent* t = T_Main.get()) {
        ApplyTextDirection(*t, !mainLocalized.empty());
        t->text(mainLocalized.empty() ? main : loc.GetTranslation(mainLocalized));
    }
    if (Plat::TextComponent* t = T_Sub.get()) {
        ApplyTextDirection(*t, !subLocalized.empty());
        t->text(subLocalized.empty() ? sub : loc.GetTranslation(subLocalized));
    }
}

// Empties the lines but leaves their objects' active state to the next Set.
void ControlUI_ScreenTopics::Clear()
{
    main.clear();
    mainLocalized.clear();
    sub.clear();
    subLocalized.clear();
    if (Plat::TextComponent* t = T_Main.get()) t->text({});
    if (Plat::TextComponent* t = T_Sub.get()) t->text({});
    Follow(false);
}

void ControlUI_ScreenTopics::OnEnable()
{
    if ((!main.empty() || !sub.empty()) && control) control();
}

// A destroyed caption must not stay on the language event.
void ControlUI_ScreenTopics::OnDestroy() { Follow(false); }

}  // namespace CaelixControl
