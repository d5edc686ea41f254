#pragma once
// Caelix::BidixSwitcher: right-to-left text for the languages that need it
// ("fa" Persian, "he" Hebrew). While one of them is current, every tracked
// text component gets a companion (BidixComponent): the source text is
// switched off and a child object with a right-to-left text of the same kind
// shows the same text, shaped for right-to-left reading, with the source's
// display properties copied each frame. Any other language removes the
// companions and shows the sources again.
//
// A single-instance service made from the persistent template
// "BidixSwitcher" on first use. RegisterAuto (start-up scene; again at
// engine activation, where it does nothing) subscribes to the text
// package's created/destroyed notifications (BidixTextHooks) and to the
// localisation change event and applies the current language. Text
// components created before RegisterAuto are never tracked. The scene
// loader calls UpdateSceneLanguageOrUpdateType after each finished load.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class BidixSwitcher : public Plat::Singleton<BidixSwitcher> {
public:
    static constexpr const char* singletonTemplate = "BidixSwitcher";

    enum class FieldType { Original = 0, RTL = 1 };
    enum class UpdateType { Manual = 0, Auto = 1 };

    class BidixComponent;

    FieldType fieldType = FieldType::Original;
    UpdateType updateType = UpdateType::Manual;
    // Text components created since RegisterAuto and not destroyed since
    // (right-to-left kinds excluded).
    std::vector<Plat::Ref<Plat::Component>> fields;

    // Whether a language code reads right to left: exactly "fa" or "he".
    static bool IsRightToLeftLanguage(std::string_view code);

    void RegisterAuto();
    // In Auto only: SwitchToRTL for a right-to-left current language, else
    // SwitchToOriginal.
    void UpdateSceneLanguageOrUpdateType();
    void OnFieldCreate(Plat::Component& text);
    void OnFieldDestroy(Plat::Component& text);
    void SwitchToRTL();
    void SwitchToOriginal();

    static void Describe(Plat::FieldList& f);

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
};

// The companion on a source text's object. Registering switches the source
// off and shows a right-to-left child text ("RTL UI Component" for canvas
// texts, "RTL 3D Component" for world-space ones); unregistering restores
// the source. Companions whose objects were destroyed with their scene are
// dropped from `all` when met.
class BidixSwitcher::BidixComponent : public Plat::Behaviour {
public:
    // Every companion registered through the switch, in registration order.
    static inline std::vector<Plat::Ref<BidixComponent>> all;

    Plat::Ref<Plat::Component> glyphonUI;
    Plat::Ref<Plat::Component> glyphon3D;
    Plat::Ref<Plat::Component> rtlUI;
    Plat::Ref<Plat::Component> rtl3D;
    // Whether registration put a vertical layout group on the object.
    bool glyphonVGroup = false;
    bool registered = false;

    Plat::Component* glyphon() const { return glyphonUI ? glyphonUI.get() : glyphon3D.get(); }
    Plat::Component* rtl() const { return rtlUI ? rtlUI.get() : rtl3D.get(); }
    bool IsRegistered() const { return registered; }
    // The source text last handed to the right-to-left text.
    const std::string& archivedText() const { return archivedText_; }

    // The object's companion, added when missing, registered and listed in
    // `all`; null (logged) when the object has no text component.
    static BidixComponent* Register(Plat::SceneObject& object);
    // Unregisters, removes from `all` and destroys the companion at once.
    static void UnRegister(BidixComponent& companion);
    static void UnRegister(Plat::SceneObject& object);

    void Register();
    void UnRegister();
    // Keeps the right-to-left text in step with its source (after each
    // frame's updates while registered).
    void UpdateValues();

    // Text without its rich-text tags: every character from a "<" to the
    // next ">" inclusive is dropped; an unclosed "<" drops the rest.
    static std::string RemoveTags(std::string_view text);
    // Rewrites the tag pairs so that they read correctly once the whole text
    // is reversed: "ab<b>cd</b>ef" becomes "ab>b/<cd>b<ef". An opening tag
    // without its closing tag passes the rest of the text on unchanged.
    static std::string InvertTags(std::string_view text);
    // The characters in reverse order (whole UTF-8 sequences are kept).
    static std::string InvertString(std::string_view text);
    // Length in UTF-16 code units of UTF-8 text.
    static std::size_t Utf16Length(std::string_view text);

protected:
    void LateUpdate() override;

private:
    std::string archivedText_;
};

}  // namespace Caelix
