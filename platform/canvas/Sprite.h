#pragma once
// Plat::Sprite: a rectangle of a texture drawn by an interface image: the
// texture, its size in pixels, the rectangle in texture pixels (origin
// bottom-left, the texture's first row at the bottom), the sprite's pivot
// (fractions of the rectangle) and how many texture pixels make one canvas
// unit at the canvas's reference pixels per unit.

#include "platform/canvas/CanvasGeometry.h"
#include "platform/gfx/GfxHandles.h"

namespace Plat {

struct Sprite {
    TextureHandle texture;
    int textureWidth = 0;
    int textureHeight = 0;
    CanvasRect textureRect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The whole texture.
    static Sprite Whole(TextureHandle texture, int width, int height)
    {
        Sprite s;
        s.texture = texture;
        s.textureWidth = width;
        s.textureHeight = height;
        s.textureRect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        return s;
    }
    bool valid() const { return texture && textureWidth > 0 && textureHeight > 0; }
    // Texture coordinates of the rectangle; the whole texture when invalid.
    CanvasRect uvRect() const
    {
        if (!valid()) return {0.0f, 0.0f, 1.0f, 1.0f};
        const float w = static_cast<float>(textureWidth), h = static_cast<float>(textureHeight);
        return {textureRect.x / w, textureRect.y / h, textureRect.width / w, textureRect.height / h};
    }
    friend bool operator==(const Sprite& a, const Sprite& b)
    {
        return a.texture == b.texture && a.textureWidth == b.textureWidth && a.textureHeight == b.textureHeight &&
               a.textureRect == b.textureRect && a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y &&
               a.pixelsPerUnit == b.pixelsPerUnit;
    }
};

}  // namespace Plat
