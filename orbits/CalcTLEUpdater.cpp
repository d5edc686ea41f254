/*
 * Loads satellite element sets from the preference store, the packed file or a web download, and
 * answers look-ups by id. LoadTLEs first fills the lists with what is at hand, then settles the
 * status or starts a request that Update polls until it ends or times out. New text passes through
 * FinalizeData, which replaces the lists together and rebuilds the id index that Get relies on.
 * Callers that arrive during a download wait in onLoad and run once the status has left Loading,
 * whatever the outcome. Questions about "iss" go to the station component when it has records.
 */
#include "orbits/CalcTLEUpdater.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "orbits/Calc.h"
#include "orbits/CalcTLEUpdaterISS.h"
#include "platform/core/FieldList.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Time.h"
#include "platform/net/WebRequest.h"
#include "platform/sgp4/Tle.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/PackedData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/time/Clock.h"
#include "platform/time/TimeSpan.h"

namespace Caelix {

namespace {

// Length after trimming. LineKey and the checksum test both rely on it, so a data line with one
// character more or less counts as a name.
constexpr std::size_t kLineLength = 69;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// 1 or 2 for a data line, 0 for a name line.
int LineKey(std::string_view line)
{
    // The length test must come first, because it is what makes the reads of line[0] and line[1]
    // valid for short or empty lines.
    if (line.size() != kLineLength || line[1] != ' ') {
        return 0;
    }
    if (line[0] == '1') {
        return 1;
    }
    if (line[0] == '2') {
        return 2;
    }
    return 0;
}

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the id is folded, so the prefix must be passed in lower case. "ISS (ZARYA)" matches "iss",
// while "IS" fails on its length.
bool StartsWithFolded(std::string_view id, std::string_view prefix)
{
    if (id.size() <= 2 || id.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(id[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Control characters as spaces, so outside text stays on one log line.
std::string CleanLogText(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // Without the unsigned cast, bytes above 0x7f could be negative where char is signed,
        // would pass the u < 0x20 test, and UTF-8 names would turn into spaces.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = ' ';
        }
    }
    return out;
}

// Holds the cached instance as a static member so that the captureless reset callback can reach it
// and set it to null.
struct UpdaterResetHook {
    UpdaterResetHook()
    {
        Plat::SingletonRegistry::AddReset([] { cached = nullptr; });
    }
    static inline Plat::Ref<CalcTLEUpdater> cached;
};

Plat::Ref<CalcTLEUpdater>& CachedInstance()
{
    // Being a function-local static, the hook registers its reset once, on the first use of the
    // cache, before any instance is stored.
    static UpdaterResetHook hook;
    return UpdaterResetHook::cached;
}

// An exact type test is needed because CalcTLEUpdaterISS derives from this class, and a
// dynamic_cast would accept it as the main updater.
bool IsExactlyUpdater(const CalcTLEUpdater* c) { return c != nullptr && typeid(*c) == typeid(CalcTLEUpdater); }

CalcTLEUpdater* FindExactKeepFirst()
{
    // The candidates are gathered before any is destroyed, so the scene is not searched while it
    // changes. Station components are passed over, neither chosen nor destroyed.
    std::vector<CalcTLEUpdater*> all;
    Plat::Scene::Current().FindObjectsOfType<CalcTLEUpdater>(all, false);
    CalcTLEUpdater* first = nullptr;
    for (CalcTLEUpdater* c : all) {
        if (!IsExactlyUpdater(c)) {
            continue;
        }
        if (first == nullptr) {
            first = c;
            continue;
        }
        Plat::Log::Warning("[Singleton] Another instance of {} found: destroying [{}]",
                           CalcTLEUpdater::singletonTemplate, c->name());
        Plat::Object::DestroyImmediate(c);
    }
    return first;
}

}  // namespace

CalcTLEUpdater::CalcTLEUpdater() = default;

CalcTLEUpdater::~CalcTLEUpdater()
{
    // The request is held by a shared pointer, so letting go of it here need not end the transfer;
    // Abort does.
    if (www) {
        www->Abort();
    }
}

CalcTLEUpdater* CalcTLEUpdater::InstanceIfExists()
{
    Plat::Ref<CalcTLEUpdater>& cached = CachedInstance();
    // The cache is a guarded reference, so it gives null once the component has been destroyed,
    // and the scene is then searched again.
    if (CalcTLEUpdater* c = cached.get()) {
        return c;
    }
    cached = FindExactKeepFirst();
    return cached.get();
}

CalcTLEUpdater* CalcTLEUpdater::Instance()
{
    if (CalcTLEUpdater* c = InstanceIfExists()) {
        return c;
    }
    // Without a template each later call comes back to this point, so the flag limits the error to
    // one log line per process.
    static bool reported = false;
    Plat::TemplateRegistry& templates = Plat::TemplateRegistry::Global();
    Plat::SceneObject* made = templates.Has(singletonTemplate) ? templates.Instantiate(singletonTemplate) : nullptr;
    if (made == nullptr) {
        if (!reported) {
            Plat::Log::Error("[Singleton] Template not found [{}]", singletonTemplate);
            reported = true;
        }
        return nullptr;
    }
    // The new object may carry a station component too, so the children are filtered by exact type
    // before one is cached.
    std::vector<CalcTLEUpdater*> found;
    made->GetComponentsInChildren<CalcTLEUpdater>(true, found);
    for (CalcTLEUpdater* c : found) {
        if (IsExactlyUpdater(c)) {
            CachedInstance() = c;
            return c;
        }
    }
    Plat::Log::Error("[Singleton] Template [{}] has no instance", singletonTemplate);
    // Removes the object just made, otherwise each further call would leave another useless copy
    // in the scene.
    Plat::Object::DestroyImmediate(made);
    return nullptr;
}

std::string CalcTLEUpdater::GetVaultKey() const { return VaultKey; }

void CalcTLEUpdater::SetStatus(Status value)
{
    status = value;
    // For Loading this is also the start of the timeout that Update measures, so the status must
    // be set through here when a download begins.
    statusTime = Plat::Time::unscaledTime();
    // Element sets that skip the service while it stands still look again.
    Calc::NoteChange();
}

CalcTLEUpdaterISS* CalcTLEUpdater::StationHistory()
{
    // The flag also remembers a failed look-up, so an object without the component is searched
    // once and not on every Get for "iss".
    if (!iss && !issLookedUp_) {
        issLookedUp_ = true;
        iss = GetComponent<CalcTLEUpdaterISS>();
    }
    return iss.get();
}

void CalcTLEUpdater::RecordsChanged()
{
    // emplace leaves an existing key alone, so the first record wins among duplicates: ids "iss",
    // "hst", "iss" index "iss" as 0. Get trusts these indexes without a range check, so this must
    // run after every change to the lists.
    firstIndexOfID_.clear();
    for (std::size_t k = 0; k < tleIDs.size(); ++k) {
        firstIndexOfID_.emplace(tleIDs[k], static_cast<int>(k));
    }
    ++revision_;
    Calc::NoteChange();
}

void CalcTLEUpdater::ReadStoredLastUpdate()
{
    const std::string key = LastUpdateKey();
    // A time already known in memory wins over the stored one.
    if (dateTicksLastUpdate != -1 || !Plat::PlayerPrefs::HasKey(key)) {
        return;
    }
    const std::string text = Plat::PlayerPrefs::GetString(key);
    std::int64_t ticks = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be one non-negative number: "123x" and "-5" are both refused. The time
    // then stays -1, which LoadTLEs takes as a reason to download unless downloads are turned off.
    if (ec != std::errc() || end != text.data() + text.size() || ticks < 0) {
        Plat::Log::Warning("{} stored last update unreadable [{}]", GetVaultKey(), LogExcerpt(text));
        return;
    }
    dateTicksLastUpdate = ticks;
}

bool CalcTLEUpdater::LoadPackedDefaults()
{
    // An empty path means that nothing is packed, which is no failure and is not logged.
    if (defaultDataPath.empty()) {
        return false;
    }
    const auto path = Plat::PackedData::Resolve(defaultDataPath);
    const std::optional<std::string> text =
        path ? Plat::FileIO::ReadText(*path, Plat::DataFile::ElementSetsMaxBytes, "Element sets file") : std::nullopt;
    if (!text) {
        Plat::Log::Warning("{} packed element sets not found [{}]", GetVaultKey(), defaultDataPath);
        return false;
    }
    if (FinalizeData(*text)) return true;
    Plat::Log::Warning("{} packed element sets [{}] hold no element set", GetVaultKey(), defaultDataPath);
    return false;
}

void CalcTLEUpdater::LoadTLEs()
{
    // Any state but None means a load has begun or ended already. To load again, the status must
    // first go back to None through CancelLoad, ClearNonSerialized or ClearAll.
    if (status != Status::None) {
        return;
    }
    const std::string key = GetVaultKey();
    bool haveRecords = false;
    // The last-update time is read only when a stored text exists. A time without its text leaves
    // the value at -1, so it cannot hold back a download.
    if (Plat::PlayerPrefs::HasKey(key)) {
        haveRecords = FinalizeData(Plat::PlayerPrefs::GetString(key));
        ReadStoredLastUpdate();
    }
    // Records left in memory by an earlier load are kept in preference to the packed ones.
    if (!haveRecords && tleIDs.empty()) {
        LoadPackedDefaults();
    }

    bool download = false;
    // Integer division counts whole days: with a limit of 7, an age of 6 days 23 hours gives 6 and
    // no download, while exactly 7 days gives one. A last update in the future, as after the clock
    // was set back, also downloads, since its negative age would never reach the limit.
    if (updateOncePerDays != -1) {
        if (updateOncePerDays <= 0 || dateTicksLastUpdate == -1) {
            download = true;
        } else {
            const std::int64_t now = Plat::Clock::Now().Ticks();
            const std::int64_t wholeDays = (now - dateTicksLastUpdate) / Plat::TimeSpan::TicksPerDay;
            download = now < dateTicksLastUpdate || wholeDays >= updateOncePerDays;
        }
    }
    if (!download) {
        SetStatus(Status::NotNecessary);
        return;
    }
    // Set before the request is made, so that statusTime marks the start of the wait.
    SetStatus(Status::Loading);
    Plat::WebRequestOptions options;
    // The frame-clock rule in Update ends the wait after 10 s; the request's
    // own limit is only a backstop behind it.
    options.timeoutMs = static_cast<int>(DownloadTimeoutSeconds * 1500.0f);
    // Connecting may take 10,000 ms of the 15,000 ms allowed for the whole request.
    options.connectTimeoutMs = static_cast<int>(DownloadTimeoutSeconds * 1000.0f);
    options.maxBytes = MaxDownloadBytes;
    www = Plat::WebRequest::Get(downloadFromUrl, options);
    // The request is followed only in Update, so the object that carries this component is made
    // active for the wait.
    gameObject().SetActive(true);
}

void CalcTLEUpdater::LoadTLEsAll()
{
    LoadTLEs();
    if (CalcTLEUpdaterISS* station = StationHistory()) {
        station->LoadTLEsAll();
    }
}

bool CalcTLEUpdater::CheckIfLoadFinishedAndLoadIfNot(const LoadCallback& callback)
{
    // LoadTLEs may settle at NotNecessary at once, so the status is tested again below instead of
    // assuming a download.
    if (status == Status::None) {
        LoadTLEs();
    }
    if (status != Status::Loading) {
        return true;
    }
    // Removing before adding keeps a caller that asks every frame from being queued twice. When
    // true is returned the callback is not queued, and the caller goes on by itself.
    onLoad.Remove(callback);
    onLoad.Add(callback);
    return false;
}

bool CalcTLEUpdater::CheckIfLoadFinishedAndLoadIfNot(std::string_view id, const LoadCallback& callback)
{
    if (id == "iss") {
        if (CalcTLEUpdaterISS* station = StationHistory()) {
            // The main list (where the station is renamed "iss") answers too
            // while the history holds nothing, so both must be complete.
            const bool stationDone = station->CheckIfLoadFinishedAndLoadIfNot(id, callback);
            // Called on its own line because a short-circuit && with the station call would skip
            // it while the station is loading, and the main list would neither start nor queue the
            // callback.
            const bool mainDone = CheckIfLoadFinishedAndLoadIfNot(callback);
            return stationDone && mainDone;
        }
    }
    return CheckIfLoadFinishedAndLoadIfNot(callback);
}

bool CalcTLEUpdater::Get(std::string_view id, std::string& line1, std::string& line2, double dayNumber)
{
    if (id == "iss") {
        CalcTLEUpdaterISS* station = StationHistory();
        // Without any history the station's record of the main list is used.
        if (station != nullptr && !station->tleIDs.empty()) {
            return station->Get(id, line1, line2, dayNumber);
        }
    }
    line1.clear();
    line2.clear();
    // The match is exact and case-sensitive, on ids as renamed by FinalizeData. The transparent
    // hash lets the view be looked up without building a string.
    const auto found = firstIndexOfID_.find(id);
    if (found == firstIndexOfID_.end()) {
        return false;
    }
    const auto k = static_cast<std::size_t>(found->second);
    line1 = tleLines1[k];
    line2 = tleLines2[k];
    return true;
}

void CalcTLEUpdater::ClearDownloadVars()
{
    if (www) {
        www->Abort();
        www.reset();
    }
}

void CalcTLEUpdater::CancelLoad()
{
    if (status == Status::Loading) {
        ClearDownloadVars();
        // Set directly, without SetStatus, so statusTime is untouched. Handlers already in onLoad
        // are not run here; they stay queued for the next load.
        status = Status::None;
        Calc::NoteChange();
    }
}

void CalcTLEUpdater::ClearNonSerialized()
{
    ClearDownloadVars();
    // Waiting handlers are dropped without being run, unlike after a failed download.
    onLoad.Clear();
    status = Status::None;
    Calc::NoteChange();
    statusTime = std::numeric_limits<float>::quiet_NaN();
}

void CalcTLEUpdater::ClearAll()
{
    ClearNonSerialized();
    tleIDs.clear();
    tleLines1.clear();
    tleLines2.clear();
    // Empties the id index along with the lists; an old index would send Get past the end of the
    // vectors.
    RecordsChanged();
    dateTicksLastUpdate = -1;
    // GetVaultKey is virtual, so a derived updater deletes its own stored text and time, not those
    // of the main list.
    const std::string key = GetVaultKey();
    if (Plat::PlayerPrefs::HasKey(key)) {
        Plat::PlayerPrefs::DeleteKey(key);
    }
    const std::string lastKey = LastUpdateKey();
    if (Plat::PlayerPrefs::HasKey(lastKey)) {
        Plat::PlayerPrefs::DeleteKey(lastKey);
    }
}

bool CalcTLEUpdater::FinalizeData(std::string_view text)
{
    // Parsing goes into local lists, so a text without any record leaves the present ones in use.
    std::vector<std::string> ids, lines1, lines2;
    const bool ok = TLEDataParse(text, ids, lines1, lines2);
    if (ok) {
        tleIDs = std::move(ids);
        tleLines1 = std::move(lines1);
        tleLines2 = std::move(lines2);
        // Ids are renamed before RecordsChanged so that the index holds the final names. Several
        // names beginning with "ISS" all become "iss", and Get then answers with the first of
        // them.
        for (std::string& id : tleIDs) {
            if (StartsWithFolded(id, "iss")) {
                id = "iss";
            } else if (StartsWithFolded(id, "hst")) {
                id = "hst";
            } else {
                id = SanitizeRecordID(id);
            }
        }
        RecordsChanged();
    }
    return ok;
}

void CalcTLEUpdater::Update()
{
    if (status != Status::Loading || !www) {
        return;
    }
    const std::string key = GetVaultKey();
    if (www->isDone()) {
        // An empty body counts as a failure even when no error is reported.
        if (www->error().empty() && !www->text().empty()) {
            // The body is taken out and the request dropped before the callbacks run, so a handler
            // that starts a new load does not have its request cleared afterwards.
            std::string text = www->TakeBody();
            www.reset();
            FinishDownload(std::move(text));
        } else {
            FailDownload(key + " Download Error : www.error[" + CleanLogText(www->error()) + "]");
        }
        return;
    }
    // Tested after isDone, so an answer that is ready in the frame where the limit passes is still
    // used.
    if (Plat::Time::unscaledTime() - statusTime > DownloadTimeoutSeconds) {
        FailDownload(key + " Download Error - timeout");
    }
}

void CalcTLEUpdater::FailDownload(const std::string& line)
{
    ClearDownloadVars();
    // The status must leave Loading before the handlers run: one that asks again then gets true
    // instead of queueing itself once more.
    SetStatus(Status::Error);
    Plat::Log::Info(line);
    // The waiting callers go on with the records at hand.
    onLoad.Invoke();
}

void CalcTLEUpdater::FinishDownload(std::string text)
{
    const std::string key = GetVaultKey();
    // Only text that parses reaches the store. After a bad answer the old text and its time stay,
    // so the next start works from them.
    if (!FinalizeData(text)) {
        SetStatus(Status::Error);
        Plat::Log::Info(key + "TLE Data Parse Error");
        onLoad.Invoke();
        return;
    }
    LogWrongChecksums();
    SetStatus(Status::Successful);
    // The time is stored as decimal text, the form ReadStoredLastUpdate parses, and is saved
    // together with the text it belongs to before any handler runs.
    dateTicksLastUpdate = Plat::Clock::Now().Ticks();
    Plat::PlayerPrefs::SetString(key, text);
    Plat::PlayerPrefs::SetString(LastUpdateKey(), std::to_string(dateTicksLastUpdate));
    Plat::PlayerPrefs::Save();
    onLoad.Invoke();
}

std::size_t CalcTLEUpdater::LogWrongChecksums() const
{
    const auto valid = [](const std::string& line) {
        // A line of the wrong length yields a null character, which fails the digit range, so
        // Checksum is called only on full-length lines ending in a digit.
        const char last = line.size() == kLineLength ? line.back() : '\0';
        return last >= '0' && last <= '9' && Plat::Sgp4::Tle::Checksum(line) == last - '0';
    };
    std::size_t count = 0;
    std::string ids;
    // The lists are public and could differ in length, so only the part common to all three is
    // read.
    const std::size_t n = std::min({tleIDs.size(), tleLines1.size(), tleLines2.size()});
    for (std::size_t k = 0; k < n; ++k) {
        if (valid(tleLines1[k]) && valid(tleLines2[k])) {
            continue;
        }
        // With ten bad records, the first eight are named, the ninth adds ", ..." and the tenth
        // only counts.
        if (count < ChecksumLogIds) {
            ids += (count == 0 ? "" : ", ") + CleanLogText(tleIDs[k]);
        } else if (count == ChecksumLogIds) {
            ids += ", ...";
        }
        ++count;
    }
    if (count > 0) {
        Plat::Log::Warning("{} element sets with wrong checksums: {} [{}]", GetVaultKey(), count, ids);
    }
    return count;
}

std::string CalcTLEUpdater::SanitizeRecordID(std::string_view id)
{
    std::string out(id);
    // "a|b" becomes "a_b" and "A-->B" becomes "A--_B", while a lone ">" stays. One pass is enough,
    // because no replacement creates a "-" or another separator.
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (out[k] == '|') {
            out[k] = '_';
        } else if (out[k] == '>' && k >= 2 && out[k - 1] == '-' && out[k - 2] == '-') {
            out[k] = '_';
        }
    }
    return out;
}

std::string CalcTLEUpdater::LogExcerpt(std::string_view text)
{
    const bool cut = text.size() > LogExcerptLength;
    std::string out = CleanLogText(text.substr(0, LogExcerptLength));
    if (cut) {
        out += "...";
    }
    return out;
}

// Rules: the text is split at "\n"; each non-empty piece is trimmed of white
// space at both ends. A trimmed line of exactly 69 characters beginning with
// "1 " is a line 1, with "2 " a line 2; anything else is a name line. A name
// line, a line 1 and a line 2 in this order make one record. A data line out
// of that order is logged and taken as a name line.
bool CalcTLEUpdater::TLEDataParse(std::string_view text, std::vector<std::string>& ids,
                                  std::vector<std::string>& lines1, std::vector<std::string>& lines2)
{
    ids.clear();
    lines1.clear();
    lines2.clear();
    int lastKey = -1;
    std::string_view name;
    std::string_view line1;
    std::size_t start = 0;
    // The <= lets a last line without a line break through. After it, start is one past the size
    // and the loop ends; an empty text gives one empty piece and no record.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) {
            continue;
        }
        const std::string_view line = Trim(piece);
        const int key = LineKey(line);
        if (key == 0) {
            lastKey = 0;
            name = line;
            line1 = {};
            continue;
        }
        if (key == lastKey + 1) {
            if (key == 1) {
                lastKey = 1;
                line1 = line;
            } else {
                ids.emplace_back(name);
                lines1.emplace_back(line1);
                lines2.emplace_back(line);
                lastKey = -1;
                name = {};
                line1 = {};
            }
            continue;
        }
        Plat::Log::Error(
            "TLE Data Parse Error - Invalid Data Line : Found LineKey[{}] while LastLineKey[{}] in Line[{}]", key,
            lastKey, LogExcerpt(line));
        lastKey = 0;
        name = line;
        line1 = {};
    }
    if (ids.empty()) {
        // Bytes that are no text (a binary or damaged file) are not copied
        // into the log: their count says enough.
        const bool binary = std::any_of(text.begin(), text.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 && u != '\n' && u != '\r' && u != '\t';
        });
        if (binary)
            Plat::Log::Error("TLE Data Parse Error : No Lines Found In Data ({} bytes, not text)", text.size());
        else
            Plat::Log::Error("TLE Data Parse Error : No Lines Found In Data[" + LogExcerpt(text) + "]");
        return false;
    }
    return true;
}

void CalcTLEUpdater::Describe(Plat::FieldList& f)
{
    // Only the three settings are listed; records, status and request are run-time state.
    f.Add("downloadFromUrl", &CalcTLEUpdater::downloadFromUrl);
    f.Add("updateOncePerDays", &CalcTLEUpdater::updateOncePerDays);
    f.Add("defaultDataPath", &CalcTLEUpdater::defaultDataPath);
}

}  // namespace Caelix
