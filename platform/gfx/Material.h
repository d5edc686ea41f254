#pragma once
// Plat::Material: a material of the current graphics device with its
// property values kept on this side, so they can be read back and asked
// for: textures, floats, colours and vectors by property name, keywords,
// and the main texture's scale and offset (the vector "_MainTex_ST": scale
// in xy, offset in zw). A material is shared: every renderer given its
// handle shows every later change (a tint set on a shared material reaches
// all of its users). Made from a shader name or copied from another
// material (same shader, values and keywords); the device material is
// destroyed with the object.
//
// HasProperty answers from the property lists of the known shaders (the
// built-in and space shader families); a shader name no list knows has no
// properties. Without a device the values are kept and nothing is drawn.
// Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Plat {

class GfxDevice;
class Material;
using MaterialRef = std::shared_ptr<Material>;

class Material {
public:
    static MaterialRef Create(std::string_view shaderName);
    static MaterialRef Copy(const Material& source);
    ~Material();
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    const std::string& shaderName() const { return shader_; }
    MaterialHandle handle() const { return handle_; }

    bool HasProperty(std::string_view name) const;
    bool HasProperty(int propertyId) const;
    // Whether the shader has the property in its list (see above).
    static bool ShaderHasProperty(std::string_view shaderName, int propertyId);
    // Whether a shader name is one of the known shaders above.
    static bool ShaderIsKnown(std::string_view shaderName);
    // Whether a known shader adds its colour to what is behind.
    static bool ShaderIsAdditive(std::string_view shaderName);

    void SetTexture(std::string_view name, TextureHandle texture);
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetTexture(int id, TextureHandle texture);
    void SetFloat(int id, float value);
    void SetColor(int id, const Color& value);
    void SetVector(int id, const Vector4& value);
    // Values last set (none, 0, transparent black, zero when never set).
    TextureHandle GetTexture(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    // The floats (keywords included) and colours set, by property name in
    // the order first set: what a scene file writes back.
    std::vector<std::pair<std::string, float>> Floats() const;
    std::vector<std::pair<std::string, Color>> Colors() const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool on);
    bool IsKeywordEnabled(std::string_view keyword) const;

    void mainTextureScale(const Vector2& scale);
    void mainTextureOffset(const Vector2& offset);
    Vector2 mainTextureScale() const;
    Vector2 mainTextureOffset() const;

private:
    Material() = default;
    enum class Kind : unsigned char { None, Float, Color, Vector };
    struct Value {
        int id = 0;
        TextureHandle texture;
        Vector4 v{0.0f, 0.0f, 0.0f, 0.0f};
        Kind kind = Kind::None;
    };
    Value& Slot(int id);
    const Value* Find(int id) const;
    void Bind();

    std::string shader_;
    GfxDevice* device_ = nullptr;
    MaterialHandle handle_;
    std::vector<Value> values_;
    std::vector<std::string> keywords_;
};

}  // namespace Plat
