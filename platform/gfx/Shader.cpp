/*
 * Gives each distinct property name a number through one process-wide table, with a map for name
 * to id and a deque for id to name.
 */
#include "platform/gfx/Shader.h"

#include <deque>
#include <functional>
#include <map>

namespace Plat {

namespace {
struct PropertyTable {
    std::map<std::string, int, std::less<>> ids;
    // Growing a deque at its end keeps references to its elements valid, so a name returned by
    // PropertyName outlives later additions.
    std::deque<std::string> names;  // id - 1 -> name
};
PropertyTable& Table()
{
    static PropertyTable table;
    return table;
}
}  // namespace

int Shader::PropertyToID(std::string_view name)
{
    if (name.empty()) return 0;
    PropertyTable& t = Table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    t.names.emplace_back(name);
    const int id = static_cast<int>(t.names.size());
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id)
{
    static const std::string empty;
    const PropertyTable& t = Table();
    if (id < 1 || static_cast<std::size_t>(id) > t.names.size()) return empty;
    return t.names[static_cast<std::size_t>(id - 1)];
}

}  // namespace Plat
