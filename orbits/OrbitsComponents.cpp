/*
 * Registers the orbit components by name, each with a function that lists the fields to read from
 * JSON, write back and copy between objects. Plain members are listed directly; distances, the
 * axial matrix and the comet dates have no plain JSON form and get custom fields with their own
 * three callbacks. The custom readers parse into local values and store them only when everything
 * was valid, so a rejected value leaves the component as it was.
 */
#include "orbits/OrbitsComponents.h"

#include <cmath>
#include <string>

#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "orbits/CalcEarth.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcMars.h"
#include "orbits/CalcMoon.h"
#include "orbits/CalcParabolic.h"
#include "orbits/CalcPluto.h"
#include "orbits/CalcTLEUpdater.h"
#include "orbits/CalcTLEUpdaterISS.h"
#include "orbits/CalcTle.h"
#include "orbits/CometDatesTable.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"

namespace Caelix {

namespace {

// Writes the output only on success, so callers may pass a variable that already holds a default.
// A missing key that was defaulted to JSON null fails here, which is how required values are
// enforced.
bool ReadFinite(const nlohmann::json& j, double& out)
{
    if (!j.is_number()) {
        return false;
    }
    const double v = j.get<double>();
    if (!std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

// Accepts two forms: the stored pair, such as {"_size": 2, "_space": 3}, and a single unit key,
// such as {"km": 6371}. The distance is not touched when false is returned.
bool ReadMDist(const nlohmann::json& j, MDist& d)
{
    if (!j.is_object() || j.size() == 0) {
        return false;
    }
    double value = 0.0;
    // One of the two keys is enough to choose the stored form; the absent one counts as 0.
    if (j.contains("_size") || j.contains("_space")) {
        double space = 0.0;
        // The space index must be a whole number within -1000 to 1000, which also keeps the cast
        // to int in range: 3 passes, 3.5 and 1001 fail.
        if (!ReadFinite(j.value("_size", nlohmann::json(0)), value) ||
            !ReadFinite(j.value("_space", nlohmann::json(0)), space) || space != std::floor(space) ||
            std::fabs(space) > 1000.0) {
            return false;
        }
        d.space(static_cast<int>(space));
        d.size(static_cast<float>(value));
        return true;
    }
    // Exactly one key is allowed here, since two units in one object would leave the distance
    // ambiguous.
    if (j.size() != 1 || !ReadFinite(j.begin().value(), value)) {
        return false;
    }
    const std::string& unit = j.begin().key();
    const float count = static_cast<float>(value);
    // Unit names are case-sensitive: "AU" is read, "au" is refused.
    if (unit == "m") {
        d.SetM(count);
    } else if (unit == "km") {
        d.SetKm(count);
    } else if (unit == "AU") {
        d.SetAU(count);
    } else if (unit == "pc") {
        d.SetPC(count);
    } else if (unit == "ly") {
        d.SetLY(count);
    } else {
        return false;
    }
    return true;
}

// Builds the field for a distance member of class C. The callbacks receive the base component, so
// each casts to C first; the cast also succeeds for classes derived from C, which lets one Calc
// member serve all the orbit kinds below.
template <class C>
Plat::FieldInfo MDistField(std::string name, MDist C::*member)
{
    Plat::FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        C* o = dynamic_cast<C*>(&c);
        if (o == nullptr) {
            return false;
        }
        MDist value;
        if (!ReadMDist(j, value)) {
            return false;
        }
        (o->*member).CopyFrom(value);
        return true;
    };
    f.write = [member](const Plat::Component& c) -> nlohmann::json {
        const C* o = dynamic_cast<const C*>(&c);
        if (o == nullptr) {
            return nlohmann::json();
        }
        // Written in the stored form whatever form was read, so {"km": 6371} comes back as a size
        // and a space.
        return nlohmann::json{{"_size", (o->*member).size()}, {"_space", (o->*member).space()}};
    };
    // A component of another type leaves the destination unchanged. The remap table is not needed,
    // as a distance holds no object references.
    f.copy = [member](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        C* d = dynamic_cast<C*>(&dst);
        const C* s = dynamic_cast<const C*>(&src);
        if (d != nullptr && s != nullptr) {
            (d->*member).CopyFrom(s->*member);
        }
    };
    return f;
}

// Reads the matrix either as 16 cells or as an angle with a three-number axis, and writes it as
// cells. Whether the matrix is applied is a separate field, axialMatrixEnabled.
Plat::FieldInfo AxialMatrixField()
{
    Plat::FieldInfo f;
    f.name = "axialMatrix";
    f.read = [](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        auto* o = dynamic_cast<CalcElliptic*>(&c);
        // The object check has to come first: value() throws when called on anything that is not
        // an object.
        if (o == nullptr || !j.is_object()) {
            return false;
        }
        // value() returns a temporary, and binding it to a const reference keeps it alive to the
        // end of the callback.
        const nlohmann::json& cells = j.value("matrix", nlohmann::json());
        if (cells.is_array()) {
            // The stored form: 16 cells in column-major order.
            if (cells.size() != 16) {
                return false;
            }
            Plat::Matrix4x4 m = Plat::Matrix4x4::zero;
            for (int k = 0; k < 16; ++k) {
                double cell = 0.0;
                if (!ReadFinite(cells[k], cell)) {
                    return false;
                }
                m[k] = static_cast<float>(cell);
            }
            o->axialMatrix = m;
            return true;
        }
        // Reached when "matrix" is missing or not an array. Angle and axis are both required,
        // because an absent one becomes null and is refused.
        double angle = 0.0;
        double axis[3] = {0, 0, 0};
        const nlohmann::json& a = j.value("axis", nlohmann::json());
        if (!ReadFinite(j.value("angle", nlohmann::json()), angle) || !a.is_array() || a.size() != 3) {
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            if (!ReadFinite(a[k], axis[k])) {
                return false;
            }
        }
        o->EnableAxialMatrix(
            static_cast<float>(angle),
            Plat::Vector3(static_cast<float>(axis[0]), static_cast<float>(axis[1]), static_cast<float>(axis[2])));
        return true;
    };
    f.write = [](const Plat::Component& c) -> nlohmann::json {
        const auto* o = dynamic_cast<const CalcElliptic*>(&c);
        if (o == nullptr) {
            return nlohmann::json();
        }
        nlohmann::json cells = nlohmann::json::array();
        for (int k = 0; k < 16; ++k) {
            cells.push_back(o->axialMatrix[k]);
        }
        return nlohmann::json{{"matrix", cells}};
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<CalcElliptic*>(&dst);
        const auto* s = dynamic_cast<const CalcElliptic*>(&src);
        if (d != nullptr && s != nullptr) {
            d->axialMatrix = s->axialMatrix;
        }
    };
    return f;
}

using DateType = CometDatesTable::Date::Type;

// The order must follow the enum numbers, since the writer uses the number as an index:
// ClosestToEarth is 5 and so stands sixth. The reader searches by name and does not depend on the
// order.
constexpr std::pair<const char*, DateType> kDateTypeNames[] = {
    {"None", DateType::None},
    {"Discovery", DateType::Discovery},
    {"Perihelion", DateType::Perihelion},
    {"PerihelionLast", DateType::PerihelionLast},
    {"PerihelionNext", DateType::PerihelionNext},
    {"ClosestToEarth", DateType::ClosestToEarth},
    {"EncounterWithMars", DateType::EncounterWithMars},
    {"MeteorShower", DateType::MeteorShower},
};

// Takes a name or its number: "Perihelion" and 2 give the same type. Unknown names, 2.5, -1 and 8
// are refused, so the cast yields only declared types.
bool ReadDateType(const nlohmann::json& j, DateType& type)
{
    if (j.is_string()) {
        for (const auto& [name, value] : kDateTypeNames) {
            if (j.get_ref<const std::string&>() == name) {
                type = value;
                return true;
            }
        }
        return false;
    }
    double number = 0.0;
    if (!ReadFinite(j, number) || number != std::floor(number) || number < 0.0 || number > 7.0) {
        return false;
    }
    type = static_cast<DateType>(static_cast<int>(number));
    return true;
}

// One malformed comet or date rejects the whole list. Duplicate ids are kept as they come; the
// table's dictionary decides between them.
bool ReadCometDates(const nlohmann::json& j, std::vector<CometDatesTable::CometDates>& out)
{
    if (!j.is_array()) {
        return false;
    }
    std::vector<CometDatesTable::CometDates> list;
    for (const nlohmann::json& entry : j) {
        if (!entry.is_object()) {
            return false;
        }
        CometDatesTable::CometDates comet;
        const nlohmann::json& id = entry.value("cometID", nlohmann::json());
        // A comet without "dates" is accepted with an empty list, whereas a missing "cometID" is
        // refused.
        const nlohmann::json& dates = entry.value("dates", nlohmann::json::array());
        if (!id.is_string() || !dates.is_array()) {
            return false;
        }
        comet.cometID = id.get<std::string>();
        for (const nlohmann::json& d : dates) {
            CometDatesTable::Date date;
            if (!d.is_object() || !ReadDateType(d.value("type", nlohmann::json()), date.type) ||
                !ReadFinite(d.value("jd", nlohmann::json()), date.jd)) {
                return false;
            }
            comet.dates.push_back(date);
        }
        list.push_back(std::move(comet));
    }
    // The first point at which the caller's list changes; earlier returns leave it intact.
    out = std::move(list);
    return true;
}

Plat::FieldInfo CometDatesField()
{
    Plat::FieldInfo f;
    f.name = "cometDates";
    f.read = [](Plat::Component& c, const nlohmann::json& j, Plat::FieldContext&) {
        auto* o = dynamic_cast<CometDatesTable*>(&c);
        return o != nullptr && ReadCometDates(j, o->cometDates);
    };
    f.write = [](const Plat::Component& c) -> nlohmann::json {
        const auto* o = dynamic_cast<const CometDatesTable*>(&c);
        nlohmann::json list = nlohmann::json::array();
        if (o == nullptr) {
            return list;
        }
        for (const auto& comet : o->cometDates) {
            nlohmann::json dates = nlohmann::json::array();
            for (const auto& d : comet.dates) {
                // The mask keeps the index inside the eight names even for a number outside the
                // enum; 0 to 7 pass unchanged.
                dates.push_back({{"type", kDateTypeNames[static_cast<int>(d.type) & 7].first}, {"jd", d.jd}});
            }
            list.push_back({{"cometID", comet.cometID}, {"dates", dates}});
        }
        return list;
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<CometDatesTable*>(&dst);
        const auto* s = dynamic_cast<const CometDatesTable*>(&src);
        if (d != nullptr && s != nullptr) {
            d->cometDates = s->cometDates;
            // The dictionary holds positions in the replaced list, so the next look-up has to
            // rebuild it.
            d->initDone = false;
        }
    };
    return f;
}

// Fields common to all orbit kinds; the other describing functions call this one first, directly
// or through DescribeElliptic. A field added here therefore appears in each of them.
void DescribeCalc(Plat::FieldList& f)
{
    using MType = MDist::MType;
    // These unit names are separate from the keys in ReadMDist: kilometres are "Km" here and "km"
    // there.
    f.Enum("calcMetrics", &Calc::calcMetrics,
           {{"m", MType::m},
            {"Km", MType::Km},
            {"In", MType::In},
            {"Ft", MType::Ft},
            {"Mi", MType::Mi},
            {"AU", MType::AU},
            {"PC", MType::PC},
            {"LY", MType::LY}});
    f.Add("calcMetricsMultiply", &Calc::calcMetricsMultiply);
    f.Custom(MDistField("radius", &Calc::radius));
    f.Custom(MDistField("radiusEqatorial", &Calc::radiusEqatorial));
    f.Custom(MDistField("radiusPolar", &Calc::radiusPolar));
    f.Add("radiusScale", &Calc::radiusScale);
    f.Add("axialTilt", &Calc::axialTilt);
    f.Add("axialTiltAxis", &Calc::axialTiltAxis);
    f.Add("rotationPeriod", &Calc::rotationPeriod);
    f.Add("rotationStart", &Calc::rotationStart);
    f.Add("jdPlus", &Calc::jdPlus);
}

void DescribeElliptic(Plat::FieldList& f)
{
    DescribeCalc(f);
    f.Custom(MDistField("smAxis", &CalcElliptic::smAxis));
    f.Add("orbitalPeriod", &CalcElliptic::orbitalPeriod);
    f.Add("N0", &CalcElliptic::N0).Add("N1", &CalcElliptic::N1);
    f.Add("i0", &CalcElliptic::i0).Add("i1", &CalcElliptic::i1);
    f.Add("w0", &CalcElliptic::w0).Add("w1", &CalcElliptic::w1);
    f.Add("a0", &CalcElliptic::a0).Add("a1", &CalcElliptic::a1);
    f.Add("e0", &CalcElliptic::e0).Add("e1", &CalcElliptic::e1);
    f.Add("M0", &CalcElliptic::M0).Add("M1", &CalcElliptic::M1);
    f.Custom(AxialMatrixField());
    f.Add("axialMatrixEnabled", &CalcElliptic::axialMatrixEnabled);
}

// Builds on the common fields alone, so the elliptic elements are not listed for this kind.
void DescribeParabolic(Plat::FieldList& f)
{
    DescribeCalc(f);
    f.Add("e", &CalcParabolic::e).Add("q", &CalcParabolic::q).Add("i", &CalcParabolic::i);
    f.Add("N", &CalcParabolic::N).Add("w", &CalcParabolic::w).Add("tp", &CalcParabolic::tp);
    f.Add("keq", &CalcParabolic::keq);
    f.Add("jd_min", &CalcParabolic::jd_min).Add("jd_max", &CalcParabolic::jd_max);
    f.Add("jd_available_min", &CalcParabolic::jd_available_min);
    f.Add("jd_available_max", &CalcParabolic::jd_available_max);
}

// Of the satellite's own state just the two lines and the id are listed. The element set and the
// date window are derived from the lines, so they are left to be rebuilt.
void DescribeTle(Plat::FieldList& f)
{
    DescribeElliptic(f);
    f.Add("l0", &CalcTle::l0);
    f.Add("l1", &CalcTle::l1);
    f.Add("elementID", &CalcTle::elementID);
}

void DescribeEphemeris(Plat::FieldList& f)
{
    DescribeCalc(f);
    f.Add("jds", &CalcEphemeris::jds);
    f.Add("vectors", &CalcEphemeris::vectors);
    f.Custom(MDistField("furthestDist", &CalcEphemeris::furthestDist));
    f.Add("parentBodyID", &CalcEphemeris::parentBodyID);
    f.Add("enableFutureJD", &CalcEphemeris::enableFutureJD);
    f.Add("launchDateJD", &CalcEphemeris::launchDateJD);
}

}  // namespace

// The strings identify the types in the registry, independently of the C++ class names. Earth,
// Pluto, Mars and Moon share the elliptic list, so a field declared on one of them needs a
// describing function of its own before it can be stored.
void RegisterOrbitsComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<Date>("Caelix.Date", &Date::Describe);
    registry.Register<Calc>("Caelix.Calc", &DescribeCalc);
    registry.Register<CalcElliptic>("Caelix.CalcElliptic", &DescribeElliptic);
    registry.Register<CalcEarth>("Caelix.CalcEarth", &DescribeElliptic);
    registry.Register<CalcPluto>("Caelix.CalcPluto", &DescribeElliptic);
    registry.Register<CalcMars>("Caelix.CalcMars", &DescribeElliptic);
    registry.Register<CalcMoon>("Caelix.CalcMoon", &DescribeElliptic);
    registry.Register<CalcParabolic>("Caelix.CalcParabolic", &DescribeParabolic);
    registry.Register<CalcEphemeris>("Caelix.CalcEphemeris", &DescribeEphemeris);
    registry.Register<CalcTle>("Caelix.CalcTle", &DescribeTle);
    registry.Register<CalcTLEUpdater>("Caelix.CalcTLEUpdater", &CalcTLEUpdater::Describe);
    registry.Register<CalcTLEUpdaterISS>("Caelix.CalcTLEUpdaterISS", &CalcTLEUpdater::Describe);
    // Lists the dates alone; initDone is left out because it describes the dictionary of one live
    // table, not its data.
    registry.Register<CometDatesTable>("Caelix.CometDatesTable",
                                       [](Plat::FieldList& f) { f.Custom(CometDatesField()); });
}

}  // namespace Caelix
