// Checks the propagator against the published verification set: the element
// sets of SGP4-VER.TLE propagated over their time spans, compared row by row
// with the reference results of tcppver.out (both shipped by Debian's
// python3-sgp4 package and read from its folder).

#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/Tle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace Plat::Sgp4 {
namespace {

const char* const verificationFolder = "/usr/lib/python3/dist-packages/sgp4/";

struct VerificationSet {
    Tle tle;
    double start = 0.0;  // minutes from epoch
    double stop = 0.0;
    double step = 0.0;
};

struct ReferenceRow {
    double minutes;
    Vector3d position;  // km
    Vector3d velocity;  // km/s
};

struct ReferenceBlock {
    int satelliteNumber = 0;
    std::vector<ReferenceRow> rows;
};

std::string StripCr(std::string line)
{
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

// Numbers separated by blanks; stops at the first piece that is not one.
std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> values;
    const char* p = text.c_str();
    for (;;) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) {
            break;
        }
        values.push_back(v);
        p = end;
    }
    return values;
}

class Sgp4Verification : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sets.clear();
        blocks.clear();
        std::ifstream tleFile(std::string(verificationFolder) + "SGP4-VER.TLE");
        std::ifstream outFile(std::string(verificationFolder) + "tcppver.out");
        if (!tleFile || !outFile) {
            return;
        }
        std::string line;
        std::string line1;
        while (std::getline(tleFile, line)) {
            line = StripCr(line);
            if (line.empty() || line[0] == '#') {
                continue;
            }
            if (line[0] == '1') {
                line1 = line;
                continue;
            }
            // Line 2 carries the start, stop and step (minutes) after column 69.
            VerificationSet set;
            const TleError error = Tle::Parse("", line1, line.substr(0, 69), set.tle);
            EXPECT_EQ(error, TleError::None) << line1 << "\n" << line;
            const std::vector<double> span = Numbers(line.substr(69));
            EXPECT_EQ(span.size(), 3u) << line;
            if (span.size() == 3) {
                set.start = span[0];
                set.stop = span[1];
                set.step = span[2];
            }
            sets.push_back(set);
        }
        while (std::getline(outFile, line)) {
            line = StripCr(line);
            if (line.find("xx") != std::string::npos) {
                ReferenceBlock block;
                block.satelliteNumber = std::atoi(line.c_str());
                blocks.push_back(block);
                continue;
            }
            const std::vector<double> v = Numbers(line);
            if (v.size() >= 7 && !blocks.empty()) {
                blocks.back().rows.push_back({v[0], {v[1], v[2], v[3]}, {v[4], v[5], v[6]}});
            }
        }
        filesFound = true;
    }

    void SetUp() override
    {
        if (!filesFound) {
            GTEST_SKIP() << "verification files of python3-sgp4 not found in " << verificationFolder
                         << " (apt-get install python3-sgp4)";
        }
        ASSERT_EQ(sets.size(), blocks.size());
        ASSERT_FALSE(sets.empty());
    }

    static inline bool filesFound = false;
    static inline std::vector<VerificationSet> sets;
    static inline std::vector<ReferenceBlock> blocks;
};

double Distance(const Vector3d& a, const Vector3d& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

TEST_F(Sgp4Verification, EveryRowMatchesReferencePositionAndVelocity)
{
    // The reference rows carry 1e-8 km and 1e-9 km/s. Every row but one block
    // agrees to 1e-8 km; the block 3.5 years from its epoch (satellite 20413,
    // second span) reaches 1.2e-7 km. 1e-6 km leaves rounding room for other
    // compilers and libm versions.
    constexpr double positionBound = 1.0e-6;  // km
    constexpr double velocityBound = 1.0e-8;  // km/s
    double worstPosition = 0.0;
    double worstVelocity = 0.0;
    std::size_t rowsCompared = 0;

    for (std::size_t i = 0; i < sets.size(); ++i) {
        const VerificationSet& set = sets[i];
        const ReferenceBlock& block = blocks[i];
        ASSERT_EQ(set.tle.satelliteNumber, block.satelliteNumber);
        Orbit orbit;
        const Error initError = orbit.Init(set.tle);
        ASSERT_TRUE(orbit.IsInitialised()) << block.satelliteNumber;
        for (const ReferenceRow& row : block.rows) {
            if (initError != Error::None) {
                // A set that fails at its epoch still shows one row, which
                // holds the values of the set before it; there is nothing to compare.
                continue;
            }
            TemeState state;
            ASSERT_EQ(orbit.Propagate(row.minutes, state), Error::None)
                << block.satelliteNumber << " at " << row.minutes;
            const double dr = Distance(state.position, row.position);
            const double dv = Distance(state.velocity, row.velocity);
            EXPECT_LT(dr, positionBound) << block.satelliteNumber << " at " << row.minutes;
            EXPECT_LT(dv, velocityBound) << block.satelliteNumber << " at " << row.minutes;
            worstPosition = std::max(worstPosition, dr);
            worstVelocity = std::max(worstVelocity, dv);
            ++rowsCompared;
        }
    }
    EXPECT_GT(rowsCompared, 600u) << "the reference file was not read as expected";
    RecordProperty("worstPositionKm", std::to_string(worstPosition));
    RecordProperty("worstVelocityKmPerS", std::to_string(worstVelocity));
}

TEST_F(Sgp4Verification, RowsEndWhereThePropagatorReportsItsError)
{
    // Sets whose reference rows stop before their span ends, with the code our
    // propagator gives at the first missing time; occurrence counts sets of
    // the same number in file order.
    struct Expected {
        int satelliteNumber;
        int occurrence;
        Error error;
    };
    const Expected expected[] = {
        {22312, 0, Error::Eccentricity},                              // heavy drag drives the eccentricity out
        {28350, 0, Error::Eccentricity}, {28872, 0, Error::Decayed},  // sub-orbital, lost within the hour
        {29141, 0, Error::Decayed},      {33333, 0, Error::SemiLatusRectum},
        {20413, 1, Error::Decayed},  // 3.5 years on, lunar-solar terms bring the perigee down
    };

    std::vector<int> seen;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const VerificationSet& set = sets[i];
        const ReferenceBlock& block = blocks[i];
        int occurrence = 0;
        for (int n : seen) {
            occurrence += n == block.satelliteNumber ? 1 : 0;
        }
        seen.push_back(block.satelliteNumber);

        Orbit orbit;
        if (orbit.Init(set.tle) != Error::None || block.rows.empty()) {
            continue;
        }
        const double last = block.rows.back().minutes;
        const Expected* e = nullptr;
        for (const Expected& x : expected) {
            if (x.satelliteNumber == block.satelliteNumber && x.occurrence == occurrence) {
                e = &x;
            }
        }
        if (e == nullptr) {
            EXPECT_DOUBLE_EQ(last, set.stop) << block.satelliteNumber << " should run its whole span";
            continue;
        }
        ASSERT_LT(last, set.stop) << block.satelliteNumber;
        const double next = std::min(last + set.step, set.stop);
        TemeState state;
        EXPECT_EQ(orbit.Propagate(next, state), e->error) << block.satelliteNumber << " at " << next;
        EXPECT_TRUE(std::isnan(state.position.x) && std::isnan(state.velocity.z));
    }
}

TEST_F(Sgp4Verification, SetThatFailsAtEpochReportsPerturbedEccentricity)
{
    // Satellite 33334: a mean motion of 1e-5 rev/day makes the lunar-solar
    // periodics throw the eccentricity out of range at once.
    bool found = false;
    for (const VerificationSet& set : sets) {
        if (set.tle.satelliteNumber != 33334) {
            continue;
        }
        found = true;
        Orbit orbit;
        EXPECT_EQ(orbit.Init(set.tle), Error::PerturbedEccentricity);
        TemeState state;
        EXPECT_EQ(orbit.Propagate(60.0, state), Error::PerturbedEccentricity);
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace Plat::Sgp4
