/*
 * Turns counts of display units into metre mantissas at a power of ten, places one distance
 * between two others, and writes and reads the "size|space" text. Conversion multiplies by the
 * unit's factor and then moves the result from the unit's default exponent to the requested one,
 * so factors and exponents must stay paired. Both readers share one parser that separates a wrong
 * shape from a bad value; they differ in what they hand back on failure.
 */
#include "engine/base/MDist.h"

#include "platform/core/Log.h"
#include "platform/format/Format.h"

#include <limits>

namespace Caelix {

namespace {

// Scene fields of this type are range-checked when read (the field and its
// component are named there); a value that still gets here came from code.
void LogUnknownType(MDist::MType type, const char* where)
{
    Plat::Log::Error("error unknown MType [{}] in MDist::{}", static_cast<int>(type), where);
}

// Splits "a|b" into exactly two parts; false for any other count.
bool SplitTwo(std::string_view text, std::string_view& first, std::string_view& second)
{
    // Both parts are views into `text`, so they last only as long as its characters. "1|2|3" is
    // refused by the second search.
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos) {
        return false;
    }
    first = text.substr(0, bar);
    second = text.substr(bar + 1);
    return true;
}

enum class ReadResult { Ok, Shape, Value };

// For "1.5|x" the size is already written when the exponent fails, so callers pass locals and use
// them only on Ok.
ReadResult Read(std::string_view text, float& size, int& space)
{
    std::string_view first;
    std::string_view second;
    if (text.empty() || !SplitTwo(text, first, second)) {
        return ReadResult::Shape;
    }
    if (!Plat::Format::TryParse(first, size) || !Plat::Format::TryParse(second, space)) {
        return ReadResult::Value;
    }
    return ReadResult::Ok;
}

void LogReadError(ReadResult result)
{
    Plat::Log::Error(result == ReadResult::Shape ? "MDist Deserialization Error" : "MDist DeserializeValue Error");
}

}  // namespace

// These exponents belong to the factors in the header: one mile is MiToM3 x 10^3 m, hence 3.
// Changing one without the other shifts results by powers of ten.
int MDist::GetDefaultTypeSpace(MType type)
{
    switch (type) {
    case MType::m: return 0;
    case MType::Km: return 3;
    case MType::In: return -2;
    case MType::Ft: return -1;
    case MType::Mi: return 3;
    case MType::AU: return 11;
    case MType::PC: return 16;
    case MType::LY: return 15;
    }
    LogUnknownType(type, "GetDefaultTypeSpace");
    return 0;
}

// Goes through the virtual setters, so an override in a derived class takes effect here too.
void MDist::SetSizeMetrics(MType type, float count)
{
    switch (type) {
    case MType::m: SetM(count); return;
    case MType::Km: SetKm(count); return;
    case MType::In: SetIn(count); return;
    case MType::Ft: SetFt(count); return;
    case MType::Mi: SetMi(count); return;
    case MType::AU: SetAU(count); return;
    case MType::PC: SetPC(count); return;
    case MType::LY: SetLY(count); return;
    }
}

float MDist::ConvertSize(float count, MType type, int targetSpace)
{
    // Runs before the unit is looked at, so a zero count with an unknown unit returns without a
    // log entry.
    if (IsAboutZero(count)) {
        return count;
    }
    float factor = 1.0f;
    switch (type) {
    case MType::m:
    case MType::Km: factor = 1.0f; break;
    case MType::In: factor = InToMMinus2; break;
    case MType::Ft: factor = FtToMMinus1; break;
    case MType::Mi: factor = MiToM3; break;
    case MType::AU: factor = AuToM11; break;
    case MType::PC: factor = PcToM16; break;
    case MType::LY: factor = LyToM15; break;
    default: LogUnknownType(type, "ConvertSize"); return 0.0f;
    }
    // Two miles at target exponent 0: 2 * 1.609344 = 3.218688 at exponent 3, which gives about
    // 3218.688.
    return Metrics::ConvertSize(count * factor, GetDefaultTypeSpace(type), targetSpace);
}

float MDist::CalcPercent(const Metrics& actual, const Metrics& min, const Metrics& max)
{
    if (min >= max) {
        Plat::Log::Error("cannot calc percent between MDistMin >= MDistMax");
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (actual < min) {
        return 0.0f;
    }
    if (actual > max) {
        return 1.0f;
    }
    // Both values are brought to max's exponent so that max.size() can be used as it is. With 1|3,
    // 5|3 and actual 3|3 this gives (3 - 1) / (5 - 1) = 0.5.
    const float a = actual.GetSize(max.space());
    const float lo = min.GetSize(max.space());
    if (lo != 0.0f) {
        return (a - lo) / (max.size() - lo);
    }
    return a / max.size();
}

std::string MDist::SerializeString() const { return Plat::Format::General(size()) + "|" + Plat::Format::Int(space()); }

bool MDist::DeserializeString(std::string_view text)
{
    Clear();
    float s = 0.0f;
    int e = 0;
    const ReadResult result = Read(text, s, e);
    if (result != ReadResult::Ok) {
        LogReadError(result);
        return false;
    }
    size(s);
    space(e);
    return true;
}

std::optional<MDist> MDist::DeserializeStringMDist(std::string_view text)
{
    // Tested before Read, which would report empty text as a shape error and cause a log entry.
    if (text.empty()) {
        return std::nullopt;
    }
    float s = 0.0f;
    int e = 0;
    const ReadResult result = Read(text, s, e);
    if (result != ReadResult::Ok) {
        LogReadError(result);
        return std::nullopt;
    }
    return MDist(s, e);
}

std::string MDist::ToString() const
{
    return "MDist(" + Plat::Format::General(size()) + "|" + Plat::Format::Int(space()) + "|" +
           ToStringLabel(NameType::Shortest, false, true) + ")";
}

}  // namespace Caelix
