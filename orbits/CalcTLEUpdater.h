#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace Plat {
class FieldList;
class WebRequest;
}  // namespace Plat

namespace Caelix {

class CalcTLEUpdaterISS;

// The service that keeps the two-line element sets of Earth satellites.
//
// It downloads the element-set text from `downloadFromUrl` (a plain-text
// endpoint set on its scene object), keeps the last downloaded text in the
// preference store under GetVaultKey() (and the local time of that download
// beside it, under GetVaultKey() + "LastUpdate", in 100-ns ticks), and parses
// the text into index-aligned records (id = the name line, line 1, line 2).
// Before any download, and when none succeeds, the records come from the
// stored text or, with nothing stored, from the text packed with the app at
// `defaultDataPath`.
//
// A download is polled once per frame (Update) and abandoned after 10 s of
// frame clock. Whether it succeeds, fails or times out, the callbacks waiting
// in `onLoad` then run, so callers always get to use the records at hand.
// Records whose name begins (in any case) with "iss" or "hst" and is longer
// than two characters are renamed "iss" and "hst"; every id is cleaned of the
// target-text separators ("|" and the ">" of "-->" become "_").
//
// One live instance (Instance()); a second component of the station-history
// kind (CalcTLEUpdaterISS) on the same object answers for the id "iss".
// Main thread only; nothing throws.
class CalcTLEUpdater : public Plat::Singleton<CalcTLEUpdater> {
public:
    enum class Status : int { None = 0, Loading = 1, NotNecessary = 2, Error = 3, Successful = 4 };
    using LoadCallback = Plat::Event<>::Handler;

    // Name of the template the single instance is made from.
    static constexpr const char* singletonTemplate = "CalcTLEUpdater";
    static constexpr const char* VaultKey = "TLEData";
    // Frame-clock seconds a download may take.
    static constexpr float DownloadTimeoutSeconds = 10.0f;
    // Largest download accepted, bytes.
    static constexpr std::size_t MaxDownloadBytes = std::size_t{16} << 20;
    // Characters of a text quoted in a parse-failure log line.
    static constexpr std::size_t LogExcerptLength = 160;

    CalcTLEUpdater();
    ~CalcTLEUpdater() override;

    // ---- Fields, in declaration order ------------------------------------
    std::string downloadFromUrl;
    // -1 never download; 0 or less every load; otherwise when the last
    // download is at least this many whole days old.
    int updateOncePerDays = 7;
    // Local time of the last successful download in 100-ns ticks; -1 unknown.
    std::int64_t dateTicksLastUpdate = -1;
    std::vector<std::string> tleIDs;
    std::vector<std::string> tleLines1;
    std::vector<std::string> tleLines2;
    std::shared_ptr<Plat::WebRequest> www;
    Plat::Event<> onLoad;
    Plat::Ref<CalcTLEUpdaterISS> iss;
    Status status = Status::None;
    // Frame-clock time (unscaled seconds) of the last status change; NaN none.
    float statusTime = std::numeric_limits<float>::quiet_NaN();
    // Packed-data path of the element sets shipped with the app; empty: none.
    std::string defaultDataPath = "satellites/default.tle";

    // Raised whenever the record lists change, so that readers can skip
    // look-ups while it stays the same.
    std::uint64_t revision() const { return revision_; }

    // The live instance: the first component of exactly this kind among the
    // active objects (others are destroyed with a warning), else one made from
    // the "CalcTLEUpdater" template; null (logged) without one. Components of
    // the station-history kind are never taken for it.
    static CalcTLEUpdater* Instance();
    static CalcTLEUpdater* InstanceIfExists();

    // ---- Virtual operations, in slot order ---------------------------------
    virtual std::string GetVaultKey() const;
    // LoadTLEs, then the station history's LoadTLEsAll.
    virtual void LoadTLEsAll();
    // Lines of the first record with that id ("iss": the station history's
    // record valid at the day number). False, with both lines empty, when
    // there is none.
    virtual bool Get(std::string_view id, std::string& line1, std::string& line2, double dayNumber);
    // True when the records are as complete as they will get; otherwise the
    // callback waits (once) in onLoad and false is returned. The id "iss"
    // asks the station history.
    virtual bool CheckIfLoadFinishedAndLoadIfNot(std::string_view id, const LoadCallback& callback);
    virtual void ClearAll();
    // Parses the text; on success its records replace the lists (renamed as
    // above). Returns the parse result.
    virtual bool FinalizeData(std::string_view text);

    // ---- Other operations -----------------------------------------------------
    // Parses the stored text, then starts a download or settles NotNecessary.
    // Does nothing unless the status is None.
    void LoadTLEs();
    bool CheckIfLoadFinishedAndLoadIfNot(const LoadCallback& callback);
    // While loading: drops the request, status None.
    void CancelLoad();
    // As ClearAll, but the lists, the last-update time and the stored text stay.
    void ClearNonSerialized();
    void ClearDownloadVars();

    // The element-set text into index-aligned lists (see the .cpp for the
    // rules). True when at least one record was found; the lists are replaced
    // either way.
    static bool TLEDataParse(std::string_view text, std::vector<std::string>& ids, std::vector<std::string>& lines1,
                             std::vector<std::string>& lines2);
    // The id with "|" and the ">" of "-->" replaced by "_".
    static std::string SanitizeRecordID(std::string_view id);
    // At most LogExcerptLength characters of the text, control characters as
    // spaces, "..." appended when cut.
    static std::string LogExcerpt(std::string_view text);
    // One warning for the records whose line 1 or line 2 fails its checksum
    // (the last digit: the sum of the digits of the first 68 characters, a
    // "-" counting 1, modulo 10): "<key> element sets with wrong checksums:
    // <count> [<id>, ...]" with at most ChecksumLogIds ids. Such records are
    // still used, as every 69-character line is; the propagator reads them
    // alike. Returns the count. Called once per downloaded text.
    std::size_t LogWrongChecksums() const;
    static constexpr std::size_t ChecksumLogIds = 8;

    static void Describe(Plat::FieldList& fields);

protected:
    void Update() override;

    void SetStatus(Status value);
    // The station-history component of the same object, looked up once.
    CalcTLEUpdaterISS* StationHistory();
    // Rebuilds the id index and raises the revision.
    void RecordsChanged();
    // Key of the stored last-download time.
    std::string LastUpdateKey() const { return GetVaultKey() + "LastUpdate"; }

private:
    void FinishDownload(std::string text);
    void FailDownload(const std::string& line);
    void ReadStoredLastUpdate();
    bool LoadPackedDefaults();

    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, IdHash, std::equal_to<>> firstIndexOfID_;
    std::uint64_t revision_ = 0;
    bool issLookedUp_ = false;
};

}  // namespace Caelix
