#pragma once
// TextureScaleX: resizes pixels by point sampling or bilinear filtering,
// spreading the target rows over the processor's cores. Each call keeps its
// own state, so resizes may run at once from several threads.
// TextureSource::TexPathInfo: parses a texture file path into folder, base
// name, extension, a resolution token and a queue token, and derives the
// path under which the resource loader finds the file.

#include "platform/storage/ContentPackage.h"
#include "startup/content/ContentTexture.h"

#include <string>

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

class TextureSource {
public:
    static inline std::string ResourceFolderMax = "Assets/Textures/Max";
    static inline std::string ResourceFolderSource = "Assets/Textures/Source";
    static inline std::string ResourceFolder = "Assets/Resources";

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
