/*
 * Draws the texts below one object by keeping an entry per text instance id, with one mesh for
 * each atlas page the text uses. The before-cull event drives the work: Refresh collects the
 * texts, rebuilds stale meshes, uploads pages and fills drawList_, then the calling camera filters
 * that list by layer, space and interface cover. drawList_ points into entries_, so it is emptied
 * before those entries are dropped. Handles belong to device_, and DeviceReady has to run before
 * they are used, because it forgets them when the current device has changed.
 */
#include "platform/text/gfx/TextRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Shader.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/text/TextContext.h"
#include "platform/text/gfx/TextMeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

constexpr float kDefaultPixelsPerUnit = 10.0f;
// Pixel step used to measure the screen-space basis (a long step keeps the
// difference of two far points precise).
constexpr float kBasisStep = 256.0f;

int MainTexId()
{
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

int ColorId()
{
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TextureHandle TextRenderer::pageTexture(std::size_t page) const { return atlasPages_.texture(page); }

MaterialHandle TextRenderer::pageMaterial(std::size_t page) const
{
    return page < pageMaterials_.size() ? pageMaterials_[page] : MaterialHandle{};
}

MeshHandle TextRenderer::MeshOf(const TextComponent& text) const
{
    auto it = entries_.find(text.instanceId());
    if (it == entries_.end() || it->second.text.get() != &text || it->second.parts.empty()) return {};
    return it->second.parts.front().mesh;
}

float TextRenderer::UnitsPerPixel() const
{
    // NaN and infinity fail isfinite, zero and negatives fail the comparison, so the divisor is
    // positive and finite. A setting of 20 gives 0.05 units a pixel, a setting of 0 gives 0.1.
    const float ppu = (std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f) ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return 1.0f / ppu;
}

Matrix4x4 TextRenderer::ScreenBasis(const Camera& camera) const
{
    // Halfway between the clip planes: near 1 and far 101 give depth 51. At one fixed depth, equal
    // pixel steps are equal world steps even in perspective, so three sampled points fix the whole
    // mapping: o is the world place of pixel (0, 0), x and y the world step of one pixel.
    const float depth = 0.5f * (camera.nearClipPlane() + camera.farClipPlane());
    const Vector3 o = camera.ScreenToWorldPoint({0.0f, 0.0f, depth});
    const Vector3 x = (camera.ScreenToWorldPoint({kBasisStep, 0.0f, depth}) - o) / kBasisStep;
    const Vector3 y = (camera.ScreenToWorldPoint({0.0f, kBasisStep, depth}) - o) / kBasisStep;
    const Vector3 z = camera.transform().forward();
    // The zero matrix collapses the text to nothing, so a degenerate camera does not put NaN into
    // a draw.
    if (!Finite(o) || !Finite(x) || !Finite(y) || !Finite(z)) return Matrix4x4::zero;
    return Matrix4x4(Vector4{x.x, x.y, x.z, 0.0f}, Vector4{y.x, y.y, y.z, 0.0f}, Vector4{z.x, z.y, z.z, 0.0f},
                     Vector4{o.x, o.y, o.z, 1.0f});
}

Matrix4x4 TextRenderer::DrawMatrix(const TextComponent& text, const Camera& camera) const
{
    const Matrix4x4& placement = text.transform().localToWorldMatrix();
    // Read right to left: the object places the text in pixels, the scale flattens z to 0, and the
    // basis carries the pixels onto the camera's plane. Without the flattening, an object at z 55
    // would leave that plane by 55 units.
    if (space == TextSpace::Screen) return ScreenBasis(camera) * Matrix4x4::Scale({1.0f, 1.0f, 0.0f}) * placement;
    const float u = UnitsPerPixel();
    return placement * Matrix4x4::Scale({u, u, u});
}

// One hook shared by all renderers; assigning through the reference replaces it for each of them.
TextRenderer::CoveredTest& TextRenderer::coveredTest()
{
    static CoveredTest test = nullptr;
    return test;
}

TextRenderer::CoveredBoxTest& TextRenderer::coveredBoxTest()
{
    static CoveredBoxTest test = nullptr;
    return test;
}

void TextRenderer::OnEnable()
{
    Scene& scene = sceneObject().scene();
    if (subscribed_ && subscribed_ != &scene) subscribed_->onBeforeCull -= {this, &TextRenderer::OnBeforeCull};
    // Removing before adding keeps a single subscription even if this runs twice; a second one
    // would queue the draws twice for a camera.
    scene.onBeforeCull -= {this, &TextRenderer::OnBeforeCull};
    scene.onBeforeCull += {this, &TextRenderer::OnBeforeCull};
    subscribed_ = &scene;
}

void TextRenderer::OnDisable()
{
    // Uses the remembered scene, the one actually subscribed to. The entries and their meshes
    // stay, so enabling again need not rebuild unchanged texts.
    if (subscribed_) subscribed_->onBeforeCull -= {this, &TextRenderer::OnBeforeCull};
    subscribed_ = nullptr;
    drawList_.clear();
}

void TextRenderer::OnDestroy() { ReleaseAll(); }

bool TextRenderer::DeviceReady()
{
    GfxDevice* current = GfxDevice::Current();
    if (!current) return false;
    if (current != device_) {
        // Handles of another device mean nothing here: forget them.
        for (auto& [id, entry] : entries_) {
            // With built cleared, the next Refresh makes the meshes anew on the new device. The
            // first call also passes here, since device_ starts as null.
            entry.parts.clear();
            entry.built = false;
        }
        atlasPages_.Forget();
        pageMaterials_.clear();
        drawList_.clear();
        device_ = current;
    }
    return true;
}

void TextRenderer::OnBeforeCull(SceneObject& cameraObject)
{
    if (!isActiveAndEnabled()) return;
    Camera* camera = Camera::current();
    // The current camera is preferred when it sits on this object, which matters if the object
    // carries more than one camera.
    if (!camera || &camera->sceneObject() != &cameraObject) camera = cameraObject.GetComponent<Camera>();
    if (!camera) return;

    // Refresh at the first camera of each rendered frame (a second render in
    // the same frame starts again with the same first camera).
    const std::int64_t frame = Time::frameCount();
    // With cameras A and B in frame 7, A refreshes and the count goes to 1, then B makes it 2. If
    // frame 7 is rendered again, A matches the stored id with a count above 0 and refreshes once
    // more.
    if (frame != refreshedFrame_ || (camera->instanceId() == firstCameraOfFrame_ && culledSinceRefresh_ > 0)) {
        Refresh();
        refreshedFrame_ = frame;
        firstCameraOfFrame_ = camera->instanceId();
        culledSinceRefresh_ = 0;
    }
    ++culledSinceRefresh_;

    // DeviceReady may itself empty the list after a device change; the loop below then has nothing
    // to draw.
    if (drawList_.empty() || !DeviceReady()) return;
    Matrix4x4 basis;
    if (space == TextSpace::Screen) {
        // Comes after the refresh, so a first camera that is not the overlay still brings the
        // meshes up to date for the overlay camera.
        if (overlayCamera.get() != camera) return;
        basis = ScreenBasis(*camera) * Matrix4x4::Scale({1.0f, 1.0f, 0.0f});
    }
    const float u = UnitsPerPixel();
    const Matrix4x4 unitScale = Matrix4x4::Scale({u, u, u});
    const CoveredTest covered = space == TextSpace::World && hideUnderInterface ? coveredTest() : nullptr;
    const CoveredBoxTest coveredBox =
        space == TextSpace::World && hideUnderInterface && hideTouchingInterface ? coveredBoxTest() : nullptr;
    for (Entry* e : drawList_) {
        TextComponent* t = e->text.get();
        // A text can be destroyed or disabled between the refresh and a later camera of the same
        // frame.
        if (!t || !t->isActiveAndEnabled()) continue;
        const int layer = t->sceneObject().layer();
        if (!Layers::Contains(camera->cullingMask, layer)) continue;
        const Matrix4x4& placement = t->transform().localToWorldMatrix();
        if (covered) {
            const Vector3 at = camera->WorldToScreenPoint(placement.GetPosition());
            // A point behind the camera also projects to some pixel, so cover is tested only for
            // anchors in front.
            if (at.z > 0.0f && covered({at.x, at.y})) continue;
        }
        const Matrix4x4 m = space == TextSpace::Screen ? basis * placement : placement * unitScale;
        if (coveredBox && CoveredOnScreen(*e, m, *camera, coveredBox)) continue;
        for (const Part& p : e->parts) {
            const MaterialHandle material = pageMaterial(p.page);
            if (!material) continue;
            Graphics::DrawMesh(p.mesh, m, material, layer, camera);
        }
    }
}

bool TextRenderer::CoveredOnScreen(const Entry& e, const Matrix4x4& m, const Camera& camera, CoveredBoxTest test)
{
    // The screen box of the glyphs' four corners; a corner behind the camera
    // leaves the anchor test alone to decide.
    Vector2 lo, hi;
    const Vector2 corners[4] = {e.boxMin, {e.boxMin.x, e.boxMax.y}, e.boxMax, {e.boxMax.x, e.boxMin.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 at = camera.WorldToScreenPoint(m.MultiplyPoint({corners[i].x, corners[i].y, 0.0f}));
        // Written as a negation so that a NaN depth also counts as not in front.
        if (!(at.z > 0.0f)) return false;
        lo = i == 0 ? Vector2{at.x, at.y} : Vector2{std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = i == 0 ? Vector2{at.x, at.y} : Vector2{std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    return test(lo, hi);
}

void TextRenderer::Refresh()
{
    // Cleared before the device check, so that no earlier entries remain listed when there is no
    // device.
    drawList_.clear();
    if (!DeviceReady()) return;
    found_.clear();
    GetComponentsInChildren<TextComponent>(false, found_);
    const std::uint64_t generation = TextContext::sharedGeneration();
    for (TextComponent* t : found_) {
        if (!t->isActiveAndEnabled()) continue;
        if (!Layers::Contains(layerMask, t->sceneObject().layer())) continue;
        // The map's elements keep their address when it grows, which lets drawList_ hold pointers
        // while later texts are inserted.
        auto [it, inserted] = entries_.try_emplace(t->instanceId());
        Entry& e = it->second;
        if (inserted || e.text.get() != t) {
            e.text = t;
            e.built = false;
        }
        (void)t->quads();  // lays out and rasterises what is missing
        // Compared after quads(), so a layout made just now is seen. The generation catches a
        // replaced text context even if the layout version reads the same.
        if (!e.built || e.layoutVersion != t->layoutVersion() || e.contextGeneration != generation) Rebuild(e, *t);
        if (!e.parts.empty()) drawList_.push_back(&e);
    }
    // Waits until the loop has asked each drawn text for its quads, so glyphs added by the last
    // text are in the same upload.
    if (!drawList_.empty()) UploadPages();
    SweepDestroyed();
}

void TextRenderer::Rebuild(Entry& e, TextComponent& text)
{
    const std::vector<TextQuad>& quads = text.quads();
    pageScratch_.clear();
    for (const TextQuad& q : quads)
        if (!Contains(pageScratch_, q.page)) pageScratch_.push_back(q.page);
    // Runs backwards so that an erase does not shift the parts still to visit: with parts on pages
    // 0, 1, 2 and quads on page 1 only, 2 goes, 1 stays, 0 goes.
    for (std::size_t i = e.parts.size(); i-- > 0;) {
        if (Contains(pageScratch_, e.parts[i].page)) continue;
        device_->DestroyMesh(e.parts[i].mesh);
        e.parts.erase(e.parts.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (std::uint32_t page : pageScratch_) {
        auto part = std::find_if(e.parts.begin(), e.parts.end(), [page](const Part& p) { return p.page == page; });
        const std::size_t glyphs = TextMeshBuilder::Build(quads, page, meshScratch_);
        // Possible although the page is listed, because the builder leaves out quads with
        // non-finite corners.
        if (glyphs == 0) {
            if (part != e.parts.end()) {
                device_->DestroyMesh(part->mesh);
                e.parts.erase(part);
            }
            continue;
        }
        if (part != e.parts.end()) {
            // An update in place keeps the handle, so MeshOf stays the same across edits. After a
            // failure the part is gone but the entry still counts as built, so the error is not
            // repeated until the text changes.
            if (!device_->UpdateMesh(part->mesh, meshScratch_)) {
                Log::Error("[Text] Mesh of text [{}] could not be updated", text.name());
                device_->DestroyMesh(part->mesh);
                e.parts.erase(part);
                continue;
            }
        } else {
            const MeshHandle mesh = device_->CreateMesh(meshScratch_);
            if (!mesh) {
                Log::Error("[Text] Mesh of text [{}] could not be made", text.name());
                continue;
            }
            e.parts.push_back({page, mesh});
        }
        ++meshBuilds_;
    }
    e.boxMin = e.boxMax = Vector2::zero;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const TextQuad& q = quads[i];
        // The first quad seeds the box. Growing it from zero instead would stretch it to the
        // pivot: a lone quad from (5, 2) to (9, 8) would start at (0, 0). Without quads it stays
        // zero.
        e.boxMin = i == 0 ? q.min : Vector2{std::min(e.boxMin.x, q.min.x), std::min(e.boxMin.y, q.min.y)};
        e.boxMax = i == 0 ? q.max : Vector2{std::max(e.boxMax.x, q.max.x), std::max(e.boxMax.y, q.max.y)};
    }
    e.layoutVersion = text.layoutVersion();
    e.contextGeneration = TextContext::sharedGeneration();
    e.built = true;
}

void TextRenderer::UploadPages()
{
    atlasPages_.Upload(*device_, "[Text]", [this](std::size_t i) {
        // Materials are indexed by page number, so the list grows to reach page i and gaps hold
        // empty handles, which pageMaterial returns as none.
        if (pageMaterials_.size() <= i) pageMaterials_.resize(i + 1);
        MaterialHandle& material = pageMaterials_[i];
        if (!material) {
            material = device_->CreateMaterial(kShaderName);
            device_->SetColor(material, ColorId(), Color::white);
        }
        device_->SetTexture(material, MainTexId(), atlasPages_.texture(i));
        ++pageUploads_;
    });
}

void TextRenderer::SweepDestroyed()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The reference reads as null once its text is destroyed. Disabled texts keep their entry
        // and meshes.
        if (it->second.text) {
            ++it;
            continue;
        }
        for (const Part& p : it->second.parts) device_->DestroyMesh(p.mesh);
        it = entries_.erase(it);
    }
}

void TextRenderer::ReleaseAll()
{
    drawList_.clear();
    // Destroy calls are made only on the device that issued the handles; otherwise they are just
    // dropped below.
    if (device_ && GfxDevice::Current() == device_) {
        for (auto& [id, entry] : entries_)
            for (const Part& p : entry.parts) device_->DestroyMesh(p.mesh);
        for (const MaterialHandle m : pageMaterials_) device_->DestroyMaterial(m);
        atlasPages_.Release(*device_);
    }
    entries_.clear();
    atlasPages_.Forget();
    pageMaterials_.clear();
    device_ = nullptr;
}

void TextRenderer::Describe(FieldList& f)
{
    using T = TextRenderer;
    f.Enum("space", &T::space, {{"World", TextSpace::World}, {"Screen", TextSpace::Screen}});
    f.Add("pixelsPerUnit", &T::pixelsPerUnit);
    f.Add("layerMask", &T::layerMask);
    f.Add("overlayCamera", &T::overlayCamera);
    f.Add("hideUnderInterface", &T::hideUnderInterface);
    f.Add("hideTouchingInterface", &T::hideTouchingInterface);
}

}  // namespace Plat
