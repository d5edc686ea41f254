#include "platform/gfx/CompactTextureScope.h"

namespace Plat {

namespace {
thread_local int scopes = 0;
thread_local bool normals = false;
}  // namespace

CompactTextureScope::CompactTextureScope(Kind kind) : outerNormals_(normals)
{
    ++scopes;
    normals = kind == Kind::Normals;
}

CompactTextureScope::~CompactTextureScope()
{
    --scopes;
    normals = outerNormals_;
}

bool CompactTextureScope::Active() { return scopes > 0; }

bool CompactTextureScope::Normals() { return scopes > 0 && normals; }

}  // namespace Plat
