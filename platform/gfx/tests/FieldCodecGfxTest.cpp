// Scene-file forms of materials and render textures: what is written reads
// back the same, and every bad value is logged and leaves the field alone.

#include "platform/gfx/FieldCodecGfx.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Plat {
namespace {

// Names the place a bad value is reported at. Members are appended to the field name with dots, so
// a bad shader is logged as [field.shader] of [Test.Stage], the text the tables below look for.
FieldContext Context()
{
    FieldContext c;
    c.typeName = "Test.Stage";
    c.fieldName = "field";
    return c;
}

TEST(FieldCodecGfx, MaterialsAndRenderTexturesReadBackWhatIsWritten)
{
    FieldContext c = Context();
    MaterialRef m;
    ASSERT_TRUE(FieldCodec<MaterialRef>::Read(nlohmann::json::parse(R"({"shader": "Unlit/AdditivePicture",
        "colors": {"_TintColor": [1, 0.5, 0.25, 1]}})"),
                                              m, c));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shaderName(), "Unlit/AdditivePicture");
    EXPECT_FLOAT_EQ(m->GetColor("_TintColor").g, 0.5f);
    MaterialRef lit;
    ASSERT_TRUE(FieldCodec<MaterialRef>::Read(
        nlohmann::json::parse(
            R"({"shader": "Lit/Diffuse", "floats": {"_Cull": 0}, "colors": {"_Color": "#FF000080"}})"),
        lit, c));
    // Reads the written form straight back, so the checks below hold for Write and Read as a pair
    // and leave the exact JSON open.
    MaterialRef again;
    ASSERT_TRUE(FieldCodec<MaterialRef>::Read(FieldCodec<MaterialRef>::Write(lit), again, c));
    EXPECT_EQ(again->shaderName(), "Lit/Diffuse");
    EXPECT_FLOAT_EQ(again->GetFloat("_Cull"), 0.0f);
    // One float and one colour went in, so one of each must come back: properties that were not
    // set must not turn up in the written form.
    EXPECT_TRUE(again->Floats().size() == 1 && again->Colors().size() == 1);
    // The last byte of #FF000080 is the alpha: hex 80 is 128, which gives 128 / 255, about 0.502.
    EXPECT_NEAR(again->GetColor("_Color").a, 128.0f / 255.0f, 1e-6f);
    // No material is written as JSON null.
    EXPECT_EQ(FieldCodec<MaterialRef>::Write(nullptr), nullptr);

    RenderTextureRef t;
    // Depth, format, filter mode and anti-aliasing all differ from the defaults checked further
    // down (24, RGBA32, Bilinear, 1). If Write dropped one of them, the second read would fill in
    // the default and the comparison would fail.
    ASSERT_TRUE(FieldCodec<RenderTextureRef>::Read(nlohmann::json::parse(R"({"width": 128, "height": 64, "depth": 16,
        "format": "RGBAFloat", "filterMode": "Point", "wrapMode": "Repeat", "antiAliasing": 4, "name": "tmpl"})"),
                                                   t, c));
    RenderTextureRef back;
    ASSERT_TRUE(FieldCodec<RenderTextureRef>::Read(FieldCodec<RenderTextureRef>::Write(t), back, c));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 128);
    EXPECT_EQ(back->height, 64);
    EXPECT_EQ(back->depth, 16);
    EXPECT_EQ(back->format, TextureFormat::RGBAFloat);
    EXPECT_EQ(back->filterMode, FilterMode::Point);
    EXPECT_EQ(back->wrapMode, TextureWrapMode::Repeat);
    EXPECT_EQ(back->antiAliasing, 4);
    EXPECT_EQ(back->name, "tmpl");
    // Only the size is required; null reads as none.
    RenderTextureRef plain;
    ASSERT_TRUE(FieldCodec<RenderTextureRef>::Read(nlohmann::json::parse(R"({"width": 8, "height": 8})"), plain, c));
    EXPECT_EQ(plain->depth, 24);
    EXPECT_EQ(plain->format, TextureFormat::RGBA32);
    EXPECT_EQ(plain->filterMode, FilterMode::Bilinear);
    EXPECT_EQ(plain->antiAliasing, 1);
    // Null is a valid value, not a bad one: the read succeeds and replaces the texture already
    // held, where a refused value would return false and keep it.
    ASSERT_TRUE(FieldCodec<RenderTextureRef>::Read(nullptr, plain, c));
    EXPECT_FALSE(plain);
}

TEST(FieldCodecGfx, BadValuesAreLoggedAndLeaveTheField)
{
    // One refused value and a part of the message it must log. Where logged is null, only the
    // refusal and the untouched field are checked.
    struct Case {
        const char* json;
        const char* logged;
    };
    // A nested fault is reported with its whole path, such as field.colors._Color. Whether a
    // property exists depends on the shader: _TintColor is accepted for Unlit/AdditivePicture
    // above but not for Unlit/Texture.
    const Case materials[] = {
        {R"("Unlit/Texture")", nullptr},
        {R"({})", "field [field.shader] of [Test.Stage] has the wrong type"},
        {R"({"shader": 3})", "field [field.shader]"},
        {R"({"shader": "Custom/Glow"})", "names no known shader [Custom/Glow]"},
        {R"({"shader": "Unlit/Texture", "colors": {"_TintColor": [1, 1, 1]}})", "has no property [_TintColor]"},
        {R"({"shader": "Unlit/Texture", "colors": {"_Color": "red"}})", "field [field.colors._Color]"},
        {R"({"shader": "Unlit/Texture", "colors": [1, 1, 1]})", "field [field.colors]"},
        {R"({"shader": "Unlit/Texture", "floats": {"_Cull": "NaN"}})", "field [field.floats._Cull]"},
        {R"({"shader": "Unlit/Texture", "shaders": 1})", "unknown member [shaders]"},
    };
    for (const Case& k : materials) {
        SCOPED_TRACE(k.json);
        // A new capture for each case, so the count below covers this read alone.
        Testing::LogCapture log;
        FieldContext c = Context();
        MaterialRef kept = Material::Create("Unlit/Color");
        // The field starts out holding the same reference as kept; a read that assigned a new or
        // empty material before failing would make the two differ.
        MaterialRef v = kept;
        EXPECT_FALSE(FieldCodec<MaterialRef>::Read(nlohmann::json::parse(k.json), v, c));
        EXPECT_EQ(v, kept);
        if (k.logged) {
            // Exactly one: the message must be neither missing nor repeated.
            EXPECT_EQ(log.CountContaining(k.logged), 1u);
        }
    }
    // Sizes must be whole numbers within a range, so 0, 256.5 and 100000 are refused, and a
    // missing width is reported under the same path as a bad one. Modes are given by name, hence
    // the refused filterMode 1. A misspelt member such as dpeth is an error too; ignoring it would
    // silently leave the depth at its default of 24.
    const Case textures[] = {
        {R"(256)", nullptr},
        {R"({"height": 256})", "field [field.width]"},
        {R"({"width": 0, "height": 256})", "field [field.width]"},
        {R"({"width": 256, "height": 100000})", "field [field.height]"},
        {R"({"width": 256, "height": 256, "depth": 8})", "field [field.depth]"},
        {R"({"width": 256, "height": 256, "antiAliasing": 3})", "field [field.antiAliasing]"},
        {R"({"width": 256, "height": 256, "format": "RGB565"})", "field [field.format]"},
        {R"({"width": 256, "height": 256, "filterMode": 1})", "field [field.filterMode]"},
        {R"({"width": 256, "height": 256, "wrapMode": "Mirror"})", "field [field.wrapMode]"},
        {R"({"width": 256.5, "height": 256})", "field [field.width]"},
        {R"({"width": 256, "height": 256, "dpeth": 24})", "unknown member [dpeth]"},
    };
    for (const Case& k : textures) {
        SCOPED_TRACE(k.json);
        Testing::LogCapture log;
        FieldContext c = Context();
        // No case uses a size of 4 x 4, so the old texture can't be mistaken for one made from the
        // JSON.
        RenderTextureRef kept = RenderTexture::Make(4, 4);
        RenderTextureRef v = kept;
        EXPECT_FALSE(FieldCodec<RenderTextureRef>::Read(nlohmann::json::parse(k.json), v, c));
        EXPECT_EQ(v, kept);
        if (k.logged) {
            EXPECT_EQ(log.CountContaining(k.logged), 1u);
        }
    }
}

}  // namespace
}  // namespace Plat
