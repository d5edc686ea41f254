#pragma once
// Caelix::DesktopVersionCheck: asks the web site ("/desktop/reqVer.php" on
// the configured homepage base, CaelixBundles) whether a newer desktop
// version exists and keeps the answer for the desktop-version screen. One
// live instance, made from the persistent template "DesktopVersionCheck" on
// first use; the template sets `currentVersion`.
//
// The request goes through ByteDownload (https only, certificates checked;
// plain http to the loopback host alone, for local servers) with a 10 s
// time-out and a reply cap of MaxReplyBytes. The check waits at most
// TimeoutSeconds of frame time for the reply; after that it ends in
// FinishedError. onVersionCheckFinish is raised once in every finished
// state: after a reply, an error or a time-out.
//
// A reply is outside input, so what the screen will show is bounded here:
// at most MaxDescItems description lines of at most MaxTextBytes each (cut
// on a character boundary), version texts of at most MaxVersionBytes, and
// the download address kept only when it is https on the configured site's
// host (else it is cleared and the refusal logged). The screen shows the
// texts without rich-text tags (literally) and clamps the line sizes.
// Main thread only.

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "platform/time/DateTime.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
class WebRequest;
}  // namespace Plat

namespace Caelix {

class DesktopVersionCheck : public Plat::Singleton<DesktopVersionCheck> {
public:
    static constexpr const char* singletonTemplate = "DesktopVersionCheck";
    static constexpr const char* RequestPath = "/desktop/reqVer.php";
    static constexpr float TimeoutSeconds = 10.0f;
    static constexpr std::size_t MaxReplyBytes = std::size_t{64} << 10;
    static constexpr std::size_t MaxDescItems = 32;
    static constexpr std::size_t MaxTextBytes = 600;
    static constexpr std::size_t MaxVersionBytes = 32;

    enum class Status { None = 0, Checking = 1, FinishedError = 2, FinishedNothingNew = 3, FinishedVersionPending = 4 };

    struct DescItem {
        std::string text;
        std::string size;
        std::string color;
        std::string align;
    };

    struct DesktopVersionData {
        float version = -1.0f;
        std::string version2;
        std::string date;
        std::string url;
        std::vector<DescItem> descs;

        // `date` read as "yyyy-M-d" (no leading zeros needed); nothing when
        // it does not match or is no calendar day.
        std::optional<Plat::DateTime> GetDate() const;
        // Reads a reply body; members missing or of another type keep their
        // defaults. False when the body is no JSON object.
        static bool Parse(std::string_view body, DesktopVersionData& out);
    };

    // The running version, dotted decimal parts (set on the template).
    std::string currentVersion;
    Status status = Status::None;
    Plat::Event<> onVersionCheckFinish;
    // The last reply that announced a newer version.
    DesktopVersionData data;

    // Starts a check unless one runs; `onFinish` (when given) is held once
    // by onVersionCheckFinish.
    void LoadVersionFromWeb(Plat::Event<>::Handler onFinish = {});

    // True when `candidate` is newer than `current`, compared part by part
    // as integers over the parts both have; a part that does not parse logs
    // an error and answers false.
    static bool IsNewerVersion(std::string_view current, std::string_view candidate);

    // The address of the version query on the configured web site.
    static std::string RequestURL();
    // Whether `url` may be offered for download: https on the host of the
    // configured web site, without user information.
    static bool IsDownloadURLAllowed(std::string_view url);
    // The reply's texts bounded as described above (the url checked).
    static void Bound(DesktopVersionData& data);

    static void Describe(Plat::FieldList& fields);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Process(const Plat::WebRequest& request);
    void Finish(Status finished);

    std::shared_ptr<Plat::WebRequest> request_;
    float timer_ = 0.0f;
};

}  // namespace Caelix
