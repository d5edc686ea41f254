#pragma once
// Caelix::ViewAddons::ScreenTopics::ElementTopicGeneric<T, U>: a label with a
// typed id U, the labelled thing: a body or deep-sky object (compared by
// identity) or a star or constellation id (compared by value). T is the
// label's own type. Main thread only.

#include "view_addons/topics/ElementTopic.h"

#include <string>
#include <type_traits>

namespace Caelix {
class Body;
namespace DeepSpace {
class DSO;
}
}  // namespace Caelix

namespace Caelix::ViewAddons::ScreenTopics {

template <class T, class U>
class ElementTopicGeneric : public ElementTopic {
public:
    U id{};
};

// The text form of a label id used in label object names: the integer, or
// the id text of an object id (each object type provides TopicIDText).
inline std::string TopicIDText(int id) { return std::to_string(id); }
// The body's id; the deep-sky object's scene object name; empty for null.
std::string TopicIDText(Body* body);
std::string TopicIDText(DeepSpace::DSO* dso);

}  // namespace Caelix::ViewAddons::ScreenTopics
