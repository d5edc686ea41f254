/*
 * Splits a relative path at its slashes and rebuilds it under a root or refuses it whole, with one
 * walker holding the rules so that the silent check and the logging join accept the same paths.
 */
#include "platform/storage/SafePath.h"

#include "platform/core/Log.h"

#include <string>

namespace Plat {

namespace {

// Calls onComponent for each non-empty, non-"." component; false when refused.
template <typename F>
bool WalkComponents(std::string_view relative, F&& onComponent)
{
    if (relative.empty() || relative.size() > SafePath::MaxLength) return false;
    if (relative.front() == '/') return false;
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return false;
    bool any = false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        // Earlier components have already gone to the callback by now: "a/../b" delivers "a" and
        // then returns false, so a caller must drop what it built.
        if (part == "..") return false;
        if (!part.empty() && part != ".") {
            onComponent(part);
            any = true;
        }
        start = end + 1;
    }
    return any;
}

}  // namespace

std::string SafePath::Printable(std::string_view text)
{
    std::string out(text.substr(0, 200));
    for (char& c : out) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // letters would turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    if (text.size() > 200) out += "...";
    return out;
}

bool SafePath::IsSafeRelative(std::string_view relative)
{
    return WalkComponents(relative, [](std::string_view) {});
}

std::optional<std::filesystem::path> SafePath::Join(const std::filesystem::path& root, std::string_view relative)
{
    std::filesystem::path result = root;
    // A part holds no slash, so /= appends it; an operand starting with a slash would replace the
    // root.
    const bool ok = WalkComponents(relative, [&](std::string_view part) { result /= std::string(part); });
    if (!ok) {
        Log::Error("Refused path [" + Printable(relative) + "]: must be relative and stay inside its folder");
        return std::nullopt;
    }
    return result;
}

}  // namespace Plat
