#include "platform/gfx/CompactTextureScope.h"

namespace Plat {

namespace {
thread_local int scopes = 0;
}

CompactTextureScope::CompactTextureScope() { ++scopes; }

CompactTextureScope::~CompactTextureScope() { --scopes; }

bool CompactTextureScope::Active() { return scopes > 0; }

}  // namespace Plat
