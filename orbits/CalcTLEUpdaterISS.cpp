/*
 * Keeps a dated history of element sets for one satellite and picks the record whose period covers
 * a given day. Loading and downloading are inherited; the overrides replace parsing and look-up,
 * with one epoch kept per record.
 */
#include "orbits/CalcTLEUpdaterISS.h"

#include <cmath>
#include <limits>

#include "orbits/CalcTle.h"
#include "platform/core/Log.h"

namespace Caelix {

// With an empty path the inherited load skips the packed file without a warning.
CalcTLEUpdaterISS::CalcTLEUpdaterISS() { defaultDataPath.clear(); }

std::string CalcTLEUpdaterISS::GetVaultKey() const { return VaultKey; }

// The base version would look up the station component on this same object, find this one and call
// itself without end.
void CalcTLEUpdaterISS::LoadTLEsAll() { LoadTLEs(); }

bool CalcTLEUpdaterISS::CheckIfLoadFinishedAndLoadIfNot(std::string_view, const LoadCallback& callback)
{
    return CheckIfLoadFinishedAndLoadIfNot(callback);
}

void CalcTLEUpdaterISS::ClearAll()
{
    CalcTLEUpdater::ClearAll();
    tleJDs.clear();
}

bool CalcTLEUpdaterISS::FinalizeData(std::string_view text)
{
    std::vector<std::string> ids, lines1, lines2;
    const bool ok = TLEDataParse(text, ids, lines1, lines2);
    if (!ok) {
        return false;
    }
    tleIDs = std::move(ids);
    tleLines1 = std::move(lines1);
    tleLines2 = std::move(lines2);
    tleJDs.clear();
    tleJDs.reserve(tleLines1.size());
    for (const std::string& line1 : tleLines1) {
        // An unreadable epoch is stored as NaN instead of being left out, so that tleJDs keeps the
        // same indexes as the line lists.
        double epoch = std::numeric_limits<double>::quiet_NaN();
        if (!CalcTle::GetTLEEpochJD(line1, epoch)) {
            Plat::Log::Error("CalcTLEUpdaterISS Epoch Parsing Error");
            epoch = std::numeric_limits<double>::quiet_NaN();
        }
        tleJDs.push_back(epoch);
    }
    RecordsChanged();
    return true;
}

int CalcTLEUpdaterISS::FindRecord(double dayNumber) const
{
    if (std::isnan(dayNumber) || tleJDs.empty()) {
        return -1;
    }
    const int count = static_cast<int>(tleJDs.size());
    int first = -1;
    int last = -1;
    for (int k = 0; k < count; ++k) {
        if (!std::isnan(tleJDs[k])) {
            if (first < 0) {
                first = k;
            }
            last = k;
        }
    }
    if (first < 0) {
        return -1;
    }
    // The upper end is inclusive: with a last epoch of 120, day 485.25 still has a record.
    if (dayNumber < tleJDs[first] || dayNumber > tleJDs[last] + LastRecordValidDays) {
        return -1;
    }
    // With epochs 100, NaN and 120, day 110 steps onto the NaN record and stops before 120, giving
    // index 1.
    int k = first;
    // An unreadable epoch counts as not later than the day number.
    while (k + 1 <= last && !(dayNumber < tleJDs[k + 1])) {
        ++k;
    }
    return k;
}

bool CalcTLEUpdaterISS::Get(std::string_view, std::string& line1, std::string& line2, double dayNumber)
{
    line1.clear();
    line2.clear();
    const int k = FindRecord(dayNumber);
    if (k < 0 || static_cast<std::size_t>(k) >= tleLines1.size()) {
        return false;
    }
    line1 = tleLines1[static_cast<std::size_t>(k)];
    line2 = tleLines2[static_cast<std::size_t>(k)];
    return true;
}

}  // namespace Caelix
