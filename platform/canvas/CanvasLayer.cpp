// The layer of a still screen canvas (see Canvas.h): when it is kept, the
// texture it is drawn into once and the cells it is shown by.

#include "platform/canvas/Canvas.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"

#include <algorithm>
#include <cmath>

namespace Plat {

// Returns true when the kept layer was drawn to the screen; false tells DrawOverlay to draw the
// runs itself. A change restarts the count, unchanged draws raise it, then the cost is weighed
// once and, if it pays, the layer is rendered once and shown until something changes.
bool Canvas::ShowLayer(GfxDevice& device)
{
    Layer& l = layer_;
    if (l.unavailable) return false;
    // What each run's texture shows now; a device that cannot say keeps no
    // layer.
    l.versionsNow.resize(runCount_);
    for (std::size_t i = 0; i < runCount_; ++i) {
        if (!device.TextureContentVersion(runTexture(i), l.versionsNow[i])) {
            l.unavailable = true;
            return false;
        }
    }
    // The draw that sees a change is not counted as still. Were kStillDrawsBeforeLayer 3, draw 1
    // would reset, draws 2 to 4 count, and draw 5 be the first to weigh the layer.
    if (l.build != rebuilds_ || l.versionsNow != l.versions || l.width != Screen::width() ||
        l.height != Screen::height()) {
        l.build = rebuilds_;
        l.versions.swap(l.versionsNow);
        l.stillDraws = 0;
        l.weighed = false;
        l.drawn = false;
        l.width = Screen::width();
        l.height = Screen::height();
        return false;
    }
    if (l.stillDraws < kStillDrawsBeforeLayer) {
        ++l.stillDraws;
        return false;
    }
    // Weighing walks all triangles, so its answer is kept until the next change. It also marks the
    // cells that BuildLayerMesh reads, so it must come before DrawLayer.
    if (!l.weighed) {
        l.weighed = true;
        l.pays = LayerPays();
    }
    if (!l.pays) return false;
    if (!l.drawn && !DrawLayer(device)) return false;
    if (!l.mesh) return false;
    BeginOverlayPass(device, {});
    DrawCall call;
    call.mesh = l.mesh;
    call.material = l.material;
    call.layer = sceneObject().layer();
    call.objectId = sceneObject().instanceId();
    device.Draw(call);
    device.EndCamera();
    l.shown = true;
    return true;
}

// Renders the runs into a texture of the screen's size and builds the mesh that shows it. A
// texture of the right size is reused; one of another size is destroyed first.
bool Canvas::DrawLayer(GfxDevice& device)
{
    Layer& l = layer_;
    const int w = l.width, h = l.height;
    int tw = 0, th = 0;
    if (l.texture && (!device.GetTextureSize(l.texture, tw, th) || tw != w || th != h)) {
        device.DestroyTexture(l.texture);
        l.texture = {};
    }
    if (!l.texture) {
        RenderTargetDesc desc;
        desc.width = w;
        desc.height = h;
        desc.depthBits = 0;
        desc.filter = FilterMode::Point;
        l.texture = device.CreateRenderTarget(desc);
        if (!l.material) l.material = device.CreateMaterial(BuiltinShaders::kUnlitPremultiplied);
        if (!l.texture || !l.material) {
            Log::Warning("[Canvas] [{}] is drawn quad by quad: no {} x {} layer could be made", name(), w, h);
            // ReleaseLayer clears unavailable, so the flag is set after it; it then holds until
            // the layer is released again.
            ReleaseLayer(&device);
            l.unavailable = true;
            return false;
        }
        // The material outlives the texture when the size changes, so a new texture has to be
        // bound again.
        device.SetTexture(l.material, Shader::PropertyToID("_MainTex"), l.texture);
    }
    BeginOverlayPass(device, l.texture);
    DrawRuns(device);
    device.EndCamera();
    BuildLayerMesh();
    if (l.mesh && !device.UpdateMesh(l.mesh, l.data)) {
        device.DestroyMesh(l.mesh);
        l.mesh = {};
    }
    if (!l.mesh) l.mesh = device.CreateMesh(l.data);
    l.drawn = true;
    ++l.renders;
    return true;
}

// Compares the cost of showing the layer with that of drawing the runs, and marks in cells where
// the runs draw. The cell counts round up: if cells were 64 wide, a 100 pixel screen would have
// (100 + 63) / 64 = 2 columns, the last covering 36 pixels.
bool Canvas::LayerPays()
{
    Layer& l = layer_;
    const int w = l.width, h = l.height;
    const int cols = (w + kLayerCell - 1) / kLayerCell, rows = (h + kLayerCell - 1) / kLayerCell;
    l.cells.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    // Every pixel a triangle's box touches marks its cell; the triangles'
    // own areas are what the quads fill.
    double filled = 0.0;
    for (std::size_t i = 0; i < runCount_; ++i) {
        const MeshData& d = runs_[i].data;
        for (std::size_t t = 0; t + 2 < d.indices.size(); t += 3) {
            // Shown at (x, y) / (z + 1) (see DrawRuns' projection).
            auto shown = [&d](std::uint32_t k) {
                const Vector3& v = d.vertices[k];
                const float w = v.z + 1.0f;
                return v.z == 0.0f ? v : Vector3{v.x / w, v.y / w, 0.0f};
            };
            const Vector3 a = shown(d.indices[t]);
            const Vector3 b = shown(d.indices[t + 1]);
            const Vector3 c = shown(d.indices[t + 2]);
            // Half the cross product of two edges; the absolute value makes the winding
            // irrelevant.
            filled += 0.5 * std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)));
            const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
            const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
            if (!(x1 > 0.0f && y1 > 0.0f && x0 < static_cast<float>(w) && y0 < static_cast<float>(h))) continue;
            // Clamped before the conversion: a quad may reach far off screen.
            const int px0 = static_cast<int>(std::max(x0, 0.0f)), py0 = static_cast<int>(std::max(y0, 0.0f));
            // The right and top edges are exclusive. A box ending at 64 has 63 as its last pixel
            // and, with cells of 64, stays in cell 0; one ending at 64.2 reaches pixel 64 and cell
            // 1.
            const int px1 = static_cast<int>(std::ceil(std::min(x1, static_cast<float>(w)))) - 1;
            const int py1 = static_cast<int>(std::ceil(std::min(y1, static_cast<float>(h)))) - 1;
            for (int cy = py0 / kLayerCell; cy <= py1 / kLayerCell; ++cy)
                for (int cx = px0 / kLayerCell; cx <= px1 / kLayerCell; ++cx)
                    l.cells[static_cast<std::size_t>(cy * cols + cx)] = 1;
        }
    }
    double shown = 0.0;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            if (!l.cells[static_cast<std::size_t>(cy * cols + cx)]) continue;
            shown += static_cast<double>((std::min((cx + 1) * kLayerCell, w) - cx * kLayerCell) *
                                         (std::min((cy + 1) * kLayerCell, h) - cy * kLayerCell));
        }
    }
    // Overlapping quads add to filled once for each quad, while a cell counts once in shown, so
    // stacked pictures favour the layer.
    return kLayerPixelCost * shown < filled + kQuadPixels * static_cast<double>(quads_);
}

// Uses the cells marked by the last LayerPays, so the mesh leaves out cells where nothing is
// drawn.
void Canvas::BuildLayerMesh()
{
    // One quad per run of marked cells in a row: no pixel is shown twice.
    Layer& l = layer_;
    const int w = l.width, h = l.height;
    const int cols = (w + kLayerCell - 1) / kLayerCell, rows = (h + kLayerCell - 1) / kLayerCell;
    MeshData& m = l.data;
    m.vertices.clear();
    m.uv.clear();
    m.colors.clear();
    m.indices.clear();
    m.normals.clear();
    m.topology = MeshTopology::Triangles;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols;) {
            if (!l.cells[static_cast<std::size_t>(cy * cols + cx)]) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < cols && l.cells[static_cast<std::size_t>(cy * cols + end)]) ++end;
            // With cells 0 1 1 0 of 64 pixels, cx is 1 and end is 3: one quad from x = 64 to 192,
            // cut at the screen's edge if that is nearer.
            const float x0 = static_cast<float>(cx * kLayerCell);
            const float x1 = static_cast<float>(std::min(end * kLayerCell, w));
            const float y0 = static_cast<float>(cy * kLayerCell);
            const float y1 = static_cast<float>(std::min((cy + 1) * kLayerCell, h));
            const auto base = static_cast<std::uint32_t>(m.vertices.size());
            const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
            for (int k = 0; k < 4; ++k) {
                m.vertices.push_back({xs[k], ys[k], 0.0f});
                // Position over screen size, so each layer pixel lands on its own screen pixel.
                m.uv.push_back({xs[k] / fw, ys[k] / fh});
                m.colors.push_back(Color::white);
            }
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
            cx = end;
        }
    }
}

// With a null device the handles are dropped without being destroyed, as when their device is
// gone.
void Canvas::ReleaseLayer(GfxDevice* device)
{
    Layer& l = layer_;
    if (device) {
        if (l.texture) device->DestroyTexture(l.texture);
        if (l.mesh) device->DestroyMesh(l.mesh);
        if (l.material) device->DestroyMaterial(l.material);
    }
    l.texture = {};
    l.mesh = {};
    l.material = {};
    // No size: the next draw starts the count of still frames again.
    l.width = l.height = 0;
    l.shown = false;
    l.unavailable = false;
}

}  // namespace Plat
