// Caelix::Element::Target: the text form.

#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/format/Format.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace Caelix {

using Target = Element::Target;

namespace {

constexpr std::string_view kLinkJoin = "-->";
constexpr std::string_view kError = "ElementTarget Deserialization Error";
// Longest chain read back; a tree is never this deep, and the reading of a
// chain repeats its walk back down for every later link.
constexpr std::size_t kMaxLinks = 64;

// Cuts at each separator and keeps empty pieces: a||b cut at | gives a, an empty piece and b, and
// an empty text gives one empty piece. The pieces are views into the given text, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

Element* FindByID(View* view, std::string_view id)
{
    if (!view) return nullptr;
    // The first element with the id wins when several share it; null entries are passed over.
    for (const Plat::Ref<Element>& ref : view->elementsAll.elements) {
        Element* e = ref.get();
        if (e && e->id == id) return e;
    }
    return nullptr;
}

}  // namespace

std::string Target::SerializeString() const
{
    std::string text;
    const Target* current = this;
    // Links run from this target up to its root, as in element|moon-->element|earth. The bound
    // ends a parent chain that loops; an invalid parent ends the text there and keeps the links
    // already written.
    for (int step = 0; step < Caelix::Element::kMaxTreeDepth; ++step) {
        if (!current || current->dataType == Type::None || !current->IsValid()) return text;
        if (!text.empty()) text += kLinkJoin;
        if (current->dataType == Type::Group) {
            text += fmt::format("group|{}|{}", current->group->id, current->groupKey);
        } else if (ElementGroup* keyGroup = current->element->keyElementGroup.get()) {
            // An element that belongs to a group key is written as that group and key, because it
            // may not exist when the text is read, and the reader can create it from the pair.
            text += fmt::format("group|{}|{}", keyGroup->id, current->element->keyElementKey);
        } else {
            text += "element|";
            text += current->element->id;
        }
        current = current->GetParent();
    }
    if (Caelix::Element* e = GetElementOrElementGroup()) e->GetRootElement();  // logs the cycle once
    return text;
}

bool Target::DeserializeString_Element(std::string_view link, View* view)
{
    ClearElement();
    if (link.empty()) {
        Plat::Log::Error(kError);
        return false;
    }
    const std::vector<std::string_view> pieces = Split(link, "|");
    if (pieces.size() < 2) {
        Plat::Log::Error(kError);
        return false;
    }
    if (pieces[0] == "element") {
        dataType = Type::Element;
    } else if (pieces[0] == "group") {
        dataType = Type::Group;
    } else {
        Plat::Log::Error(kError);
        return false;
    }
    Caelix::Element* found = FindByID(view, pieces[1]);
    // Not logged, since DeserializeString can go on to the next link up after a miss.
    if (!found) return false;
    if (dataType == Type::Element) {
        element = found;
        return true;
    }
    // In a group link the id names the element that carries the group: group|belt|7 finds belt,
    // takes its group and selects key 7.
    ElementGroup* foundGroup = found->elementGroup();
    if (!foundGroup) {
        Plat::Log::Error(kError);
        return false;
    }
    int key = -1;
    if (pieces.size() < 3 || !Plat::Format::TryParse(pieces[2], key)) return false;
    SetElement(foundGroup, key);
    return true;
}

void Target::DeserializeString(std::string_view text, View* view)
{
    ClearElement();
    if (!text.empty()) {
        const std::vector<std::string_view> links = Split(text, kLinkJoin);
        if (links.size() > kMaxLinks) {
            Plat::Log::Error("{}: too many links[{}]", kError, links.size());
            return;
        }
        auto makeKeyChild = [this, view] {
            if (dataType == Type::Group && group && groupKey != -1) group->GetOrCreateKeyChild(groupKey, view, nullptr);
        };
        // If link 0 can be read, nothing else is needed. Otherwise a readable link higher up gets
        // its key child created, and the links below it are read again down to link 0, since they
        // may exist only once that child does. For element|a-->group|g|2 with a missing, key 2 of
        // g is created and a is looked up again.
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (!DeserializeString_Element(links[i], view)) continue;
            if (i == 0) break;
            makeKeyChild();
            for (std::size_t j = i; j-- > 0;) {
                if (!DeserializeString_Element(links[j], view)) {
                    Plat::Log::Error("{} : Current[{}] Prev[{}]", kError, links[j], links[j + 1]);
                } else {
                    makeKeyChild();
                }
            }
        }
    }
    if (IsNonEmpty()) return;
    Plat::Log::Error(kError);
}

}  // namespace Caelix
