#pragma once
// Plat::Shader: ids of named shader properties ("_Color", "_MainTex", ...).
// The same name always gives the same id for the whole run, on every device;
// ids start at 1, 0 is never used. Main thread only.

#include <string>
#include <string_view>

namespace Plat {

class Shader {
public:
    // The id of a property name; "" gives 0.
    static int PropertyToID(std::string_view name);
    // The name of an id; "" for 0 or an id never issued.
    static const std::string& PropertyName(int id);
};

}  // namespace Plat
