// Per-frame costs of the scaled magnitudes: comparisons and additions of
// distances across exponents, and offsets of positions.

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Caelix::MDist;
using Caelix::MSpace;

// Builds the same list on every call, so the benchmarks that use it work on equal input. Sizes run
// from 1.0 to 9.64 and exponents from -4 to 18. As 97 and 23 share no factor, a pair recurs only
// after 2231 entries; i = 30 gives size 3.7 and exponent 3.
std::vector<MDist> MakeDistances(std::size_t count)
{
    std::vector<MDist> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float size = 1.0f + static_cast<float>(i % 97) * 0.09f;
        const int space = static_cast<int>(i % 23) - 4;
        values.emplace_back(size, space);
    }
    return values;
}

void BM_MDistCompareAcrossExponents(benchmark::State& state)
{
    const std::vector<MDist> values = MakeDistances(4096);
    // The exponent 8 lies inside the list's range of -4 to 18, so the loop meets smaller, equal
    // and larger exponents.
    const MDist limit(3.0f, 8);
    for (auto _ : state) {
        int closer = 0;
        for (const MDist& d : values) {
            closer += d < limit ? 1 : 0;
        }
        benchmark::DoNotOptimize(closer);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_MDistCompareAcrossExponents);

void BM_MDistAddAcrossExponents(benchmark::State& state)
{
    const std::vector<MDist> values = MakeDistances(4096);
    for (auto _ : state) {
        // A new sum in each iteration keeps the timed additions the same; a sum carried over would
        // start every pass from a larger value.
        MDist sum;
        for (const MDist& d : values) {
            sum.AddDist(d);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_MDistAddAcrossExponents);

void BM_MDistNormalize(benchmark::State& state)
{
    const std::vector<MDist> values = MakeDistances(4096);
    std::vector<MDist> work = values;
    for (auto _ : state) {
        for (std::size_t i = 0; i < work.size(); ++i) {
            // Restores the input first, since otherwise the factor 37 would compound from one
            // iteration to the next. The copy is part of the measured time.
            work[i].CopyFrom(values[i]);
            // Lifts the sizes from 1.0..9.64 to about 37..357, so the call below starts from a
            // size of at least 37.
            work[i].size(work[i].size() * 37.0f);
            work[i].NormalizeSpace();
        }
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(work.size()));
}
BENCHMARK(BM_MDistNormalize);

void BM_MSpaceAddVectorAcrossExponents(benchmark::State& state)
{
    std::vector<MSpace> offsets(4096);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Vectors and exponents follow cycles of 7, 5 and 19, so a combination recurs only after
        // 665 offsets; the exponents run from -3 to 15.
        offsets[i].SetVector(1.0f + static_cast<float>(i % 7), -2.0f, 0.5f * static_cast<float>(i % 5));
        offsets[i].space(static_cast<int>(i % 19) - 3);
    }
    for (auto _ : state) {
        MSpace position;
        position.SetVector(1.0f, 2.0f, 3.0f);
        for (const MSpace& offset : offsets) {
            position.AddVector(offset);
        }
        benchmark::DoNotOptimize(position);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(offsets.size()));
}
BENCHMARK(BM_MSpaceAddVectorAcrossExponents);

void BM_MSpaceSphereToVector(benchmark::State& state)
{
    std::vector<MSpace> positions(4096);
    for (auto _ : state) {
        float total = 0.0f;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // The first argument covers 0 to 359 and the second -90 to 89; i = 200 gives 200 and
            // -70.
            positions[i].SetSphere(static_cast<float>(i % 360), static_cast<float>(i % 180) - 90.0f, 2.0f);
            // Reading the vector back makes each result count towards the total, so the conversion
            // can't be dropped as unused.
            total += positions[i].vector().x;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(positions.size()));
}
BENCHMARK(BM_MSpaceSphereToVector);

}  // namespace
