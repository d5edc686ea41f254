#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orbits/CalcTLEUpdater.h"

namespace Caelix {

// The element-set history of the space station: records in ascending epoch
// order, each valid from its epoch until the next one's, the last for 365.25
// days. It sits on the same scene object as the main updater, which hands it
// every question about the id "iss". It has its own download address, rule,
// lists, request, status and stored text ("TLEDataISS"); no renaming is
// applied and nothing is packed with the app for it.
class CalcTLEUpdaterISS : public CalcTLEUpdater {
public:
    static constexpr const char* VaultKey = "TLEDataISS";
    // Days the last record of the history stays valid.
    static constexpr double LastRecordValidDays = 365.25;

    CalcTLEUpdaterISS();

    // Epoch (engine day number) of each record; NaN where it does not read.
    std::vector<double> tleJDs;

    std::string GetVaultKey() const override;
    void LoadTLEsAll() override;
    // The record valid at the day number (the id is ignored); false, with
    // both lines empty, for NaN, a date before the first readable epoch or
    // more than 365.25 days after the last.
    bool Get(std::string_view id, std::string& line1, std::string& line2, double dayNumber) override;
    bool CheckIfLoadFinishedAndLoadIfNot(std::string_view id, const LoadCallback& callback) override;
    using CalcTLEUpdater::CheckIfLoadFinishedAndLoadIfNot;
    void ClearAll() override;
    bool FinalizeData(std::string_view text) override;

    // Index of the record valid at the day number, or -1.
    int FindRecord(double dayNumber) const;
};

}  // namespace Caelix
