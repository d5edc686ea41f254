/*
 * Keeps, for each thread, the number of live scopes and the kind of the innermost; a scope saves
 * the kind it replaces and puts it back at its end.
 */
#include "platform/gfx/CompactTextureScope.h"

namespace Plat {

namespace {
thread_local int scopes = 0;
thread_local CompactTextureScope::Kind innermost = CompactTextureScope::Kind::Colour;
}  // namespace

CompactTextureScope::CompactTextureScope(Kind kind) : outer_(innermost)
{
    ++scopes;
    innermost = kind;
}

CompactTextureScope::~CompactTextureScope()
{
    --scopes;
    // Correct only while scopes end in the reverse order of their making.
    innermost = outer_;
}

bool CompactTextureScope::Active() { return scopes > 0; }

bool CompactTextureScope::Normals() { return scopes > 0 && innermost == Kind::Normals; }

bool CompactTextureScope::WithAlpha() { return scopes > 0 && innermost == Kind::WithAlpha; }

}  // namespace Plat
