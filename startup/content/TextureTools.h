#pragma once
// TextureScaleX: resizes pixels by point sampling or bilinear filtering,
// spreading the target rows over the processor's cores. Each call keeps its
// own state, so resizes may run at once from several threads.
// TextureSource::TexPathInfo: parses a texture file path into folder, base
// name, extension, a resolution token and a queue token, and derives the
// path under which the resource loader finds the file.

#include "platform/core/Component.h"
#include "platform/storage/ContentPackage.h"
#include "startup/content/ContentTexture.h"

#include <string>

namespace Plat {
class FieldList;
}

class TextureScaleX {
public:
    struct ThreadData {
        int start = 0;
        int end = 0;
    };
    // In place; a target side below 1 or above 16384 is refused (false).
    static bool Point(Plat::PackageImage& image, int newWidth, int newHeight);
    static bool Bilinear(Plat::PackageImage& image, int newWidth, int newHeight);
    // Resizes the texture's pixels and makes its device texture anew. Only
    // textures that kept their pixels (no device) can be resized.
    static bool Point(Caelix::ContentTexture& texture, int newWidth, int newHeight);
    static bool Bilinear(Caelix::ContentTexture& texture, int newWidth, int newHeight);

private:
    static bool ThreadedScale(Plat::PackageImage& image, int newWidth, int newHeight, bool bilinear);
};

// TextureSource is a scene component that only carries the folder names
// (set in the scene); A is the last one made while it lives. The path
// parser reads the names of A, or the defaults when there is none.
class TextureSource : public Plat::Component {
public:
    static constexpr const char* DefaultResourceFolderMax = "Assets/Textures/Max";
    static constexpr const char* DefaultResourceFolderSource = "Assets/Textures/Source";
    static constexpr const char* DefaultResourceFolder = "Assets/Resources";

    // The last constructed instance; null once it is gone.
    static inline TextureSource* A = nullptr;

    TextureSource();
    ~TextureSource() override;

    std::string ResourceFolderMax = DefaultResourceFolderMax;
    std::string ResourceFolderSource = DefaultResourceFolderSource;
    std::string ResourceFolder = DefaultResourceFolder;

    static void Describe(Plat::FieldList& fields);
    // The folder names in use (A's, else the defaults).
    static std::string SourceFolder();
    static std::string ResourcesFolder();

    class TexPathInfo {
    public:
        explicit TexPathInfo(const std::string& path);

        std::string resourcePath;
        std::string pathFull;
        std::string fileName;
        std::string fileNameExt;
        std::string fileNameBase;
        std::string folderPath;
        std::string fileNameSplitFirst;
        int fileNameSplitResolution = -1;
        int fileNameSplitQueue = -1;
        std::string folder;
        bool inResources = false;

        void SetFileNameSplitFirst(const std::string& text);
        void SetFileNameSplitResolution(int resolution);
        void SetFileNameExt(const std::string& ext);
        void UpdateResourcePath();

    private:
        void Rebuild();
    };
};
