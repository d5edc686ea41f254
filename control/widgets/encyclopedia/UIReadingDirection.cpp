/*
 * Flips a built layout left to right and sets the direction of its texts. Apply compares the
 * language's direction with the mirrored flag and mirrors only when they differ, because a second
 * MirrorLayout on the same objects undoes the first. Text directions are handled apart from the
 * layout, at once and again in LateUpdate. Objects made later go through Adopt, which looks for
 * the screen up the parent chain.
 */
#include "control/widgets/encyclopedia/UIReadingDirection.h"

#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/Utf8.h"
#include "ui/base/BidixSwitcher.h"

#include <vector>

namespace CaelixControl {

namespace {

void MirrorRect(Plat::SceneObject& o)
{
    auto* rt = o.GetComponent<Plat::RectTransform>();
    if (!rt) return;
    // All values are read before the first write, as the new maximum needs the old minimum.
    // Anchors 0.1 to 0.4 become 0.6 to 0.9, so the minimum stays below the maximum, and pivot 0.2
    // at position 30 becomes pivot 0.8 at -30.
    const Plat::Vector2 lo = rt->anchorMin(), hi = rt->anchorMax(), p = rt->pivot();
    const Plat::Vector2 at = rt->anchoredPosition();
    rt->anchorMin({1.0f - hi.x, lo.y});
    rt->anchorMax({1.0f - lo.x, hi.y});
    rt->pivot({1.0f - p.x, p.y});
    rt->anchoredPosition({-at.x, at.y});
}

void MirrorText(Plat::SceneObject& o)
{
    auto* t = o.GetComponent<Plat::TextComponent>();
    if (!t) return;
    // The else matters: with two separate tests a left-aligned text would turn right and straight
    // back. Other alignments stay as they are.
    if (t->alignment() == Plat::TextAlignment::Left)
        t->alignment(Plat::TextAlignment::Right);
    else if (t->alignment() == Plat::TextAlignment::Right)
        t->alignment(Plat::TextAlignment::Left);
    t->pivot({1.0f - t->pivot().x, t->pivot().y});
}

void MirrorBelow(Plat::SceneObject& o)
{
    // A row runs the other way: its children in the reverse order, its
    // block at the other side.
    if (auto* group = o.GetComponent<Plat::HorizontalLayoutGroup>()) {
        // The anchor values are read as rows of three columns: a % 3 is the column and 2 - a % 3
        // its mirror in the same row. So 3 becomes 5, 4 stays 4 and 5 becomes 3.
        const int a = static_cast<int>(group->childAlignment());
        group->childAlignment(static_cast<Plat::TextAnchor>(a - a % 3 + (2 - a % 3)));
        Plat::LayoutPadding pad = group->padding();
        std::swap(pad.left, pad.right);
        group->padding(pad);
        const std::size_t n = o.childCount();
        // The order is copied first because moving siblings changes what GetChild returns. For A B
        // C, A to index 2 gives B C A, then B to 1 gives C B A, and C to 0 changes nothing.
        std::vector<Plat::SceneObject*> children;
        children.reserve(n);
        for (std::size_t i = 0; i < n; ++i) children.push_back(o.GetChild(i));
        for (std::size_t i = 0; i < n; ++i)
            if (children[i]) children[i]->SetSiblingIndex(static_cast<int>(n - 1 - i));
    }
    // Any column's padding swaps sides too.
    if (auto* column = o.GetComponent<Plat::VerticalLayoutGroup>()) {
        Plat::LayoutPadding pad = column->padding();
        std::swap(pad.left, pad.right);
        column->padding(pad);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (!c) continue;
        MirrorRect(*c);
        MirrorText(*c);
        MirrorBelow(*c);
    }
}

// Digits and punctuation of the Arabic block: weak, they take the
// direction of the letters around them.
bool ArabicDigitOrMark(char32_t c)
{
    return (c >= 0x0660 && c <= 0x066C) || (c >= 0x06F0 && c <= 0x06F9) || c == 0x060C || c == 0x061B ||
           c == 0x061F || c == 0x06D4;
}

// Letters of Hebrew, Arabic (with its supplements and presentation forms),
// Syriac, Thaana and N'Ko.
bool RightToLeftLetter(char32_t c)
{
    // This test comes first because the Arabic digits and marks lie inside the first range below.
    if (ArabicDigitOrMark(c)) return false;
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// A letter of a left-to-right script: ASCII letters, and beyond Latin-1's
// symbols every character but the punctuation, symbol and arrow blocks
// (U+2000 to U+2BFF), the CJK punctuation, the Arabic digits and marks and
// the signs × and ÷.
bool Letter(char32_t c)
{
    // Asked only after RightToLeftLetter has said no: by itself this test also accepts Hebrew and
    // Arabic letters, which lie above 0x00C0.
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return c >= 0x00C0 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) && !ArabicDigitOrMark(c) &&
           c != 0x00D7 && c != 0x00F7;
}

void DirectTexts(Plat::SceneObject& o)
{
    std::vector<Plat::TextComponent*> texts;
    o.GetComponentsInChildren<Plat::TextComponent>(true, texts);
    for (Plat::TextComponent* t : texts) FollowReadingDirection(*t);
}

}  // namespace

bool ReadsRightToLeft()
{
    return Caelix::BidixSwitcher::IsRightToLeftLanguage(Plat::Localization::Instance().CurrentLanguageCode());
}

void MirrorLayout(Plat::SceneObject& object, bool self)
{
    if (self) {
        MirrorRect(object);
        MirrorText(object);
    }
    MirrorBelow(object);
}

bool FirstLetterRightToLeft(std::string_view text)
{
    bool inTag = false;
    // Next moves pos forward, so the loop has no step of its own. Digits, spaces and marks decide
    // nothing: "<b>12 km" gives false at the k, and a '<' that is never closed hides the rest of
    // the text.
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = Plat::Utf8::Next(text, pos);
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag && RightToLeftLetter(c)) return true;
        else if (!inTag && Letter(c)) return false;
    }
    return false;
}

void FollowReadingDirection(Plat::TextComponent& text)
{
    const bool rtl = ReadsRightToLeft() && !text.GetComponent<UIReadingPlain>() && FirstLetterRightToLeft(text.text());
    // False is written back too, so a text turned by one language returns to left to right under
    // the next.
    if (text.rightToLeft() != rtl) text.rightToLeft(rtl);
}

void FollowReadingDirectionBelow(Plat::SceneObject& object) { DirectTexts(object); }

void PlaceLastInReadingOrder(Plat::SceneObject& child)
{
    const UIReadingDirection* screen = UIReadingDirection::Of(child);
    if (screen && screen->mirrored)
        child.SetAsFirstSibling();
    else
        child.SetAsLastSibling();
}

void UIReadingDirection::Apply()
{
    const bool rtl = ReadsRightToLeft();
    if (rtl != mirrored) {
        mirrored = rtl;
        MirrorLayout(sceneObject(), true);
    }
    // Runs even when the layout stays, since new words may begin with a letter of the other
    // direction.
    DirectTexts(sceneObject());
    textsPending_ = true;
}

void UIReadingDirection::LateUpdate()
{
    if (!textsPending_) return;
    textsPending_ = false;
    DirectTexts(sceneObject());
}

UIReadingDirection* UIReadingDirection::Of(Plat::SceneObject& object)
{
    for (Plat::SceneObject* o = &object; o; o = o->parent())
        if (auto* d = o->GetComponent<UIReadingDirection>()) return d;
    return nullptr;
}

void UIReadingDirection::Adopt(Plat::SceneObject& made)
{
    UIReadingDirection* screen = Of(made);
    // The object must already have its parent, or no screen is found, and must be adopted once
    // only, since a second call would flip it back.
    if (screen && screen->mirrored) MirrorLayout(made, true);
    DirectTexts(made);
}

void UIReadingDirection::OnEnable()
{
    auto& ev = Plat::Localization::Instance().OnLocalizeEvent;
    // Removing before adding keeps one subscription. The direct Apply then catches up with a
    // language change made while this was disabled.
    ev -= {this, &UIReadingDirection::Apply};
    ev += {this, &UIReadingDirection::Apply};
    Apply();
}

// The layout and the mirrored flag both stay as they are, so the next enable compares against the
// true state.
void UIReadingDirection::OnDisable() { Plat::Localization::Instance().OnLocalizeEvent -= {this, &UIReadingDirection::Apply}; }

}  // namespace CaelixControl
