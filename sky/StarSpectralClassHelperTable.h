#pragma once
// Caelix::Stars::StarSpectralClassHelperTable: typical physical values by
// spectral class, from which the catalogue estimates what a star lacks:
// effective temperature (K), B-V colour index, radius and mass (solar
// units) and absolute visual magnitude. Three tables: ordinary stars (O to
// M, L, T, Y, white dwarfs), Wolf-Rayet classes and carbon classes. Lookups
// go from the exact class (MK class, subclass, luminosity class) to averages
// over broader matches; temperatures interpolate between subclasses; radius
// and mass fall back to the nearest row on the colour-magnitude diagram.
//
// The rows are data: set on the scene object (fields "tableBasic",
// "tableWolfRayet", "tableCarbon") or read from the reviewed tables file
// (content/stars/spectral_tables.json) by LoadTables. Row order decides
// ties. Every lookup gives NaN (or no row) when nothing matches. Read-only
// after loading; main thread only.

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "sky/base/SpectralClass.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::Stars {

class StarSpectralClassHelperTable : public Plat::Component {
public:
    using MKClass = SpectralClass::MKClass;
    using YerkesClass = SpectralClass::YerkesClass;

    class Table {
    public:
        struct Row {
            MKClass mkClass = MKClass::None;
            float mkClassExt = SpectralClass::NaN;
            YerkesClass yerkesClass = YerkesClass::None;
            float colorIndex = SpectralClass::NaN;
            float temperatureK = SpectralClass::NaN;
            float radiusRatio = SpectralClass::NaN;
            float massRatio = SpectralClass::NaN;
            // Read by no lookup; kept with the row.
            float luminosityRatio = SpectralClass::NaN;
            float absMag = SpectralClass::NaN;
        };

        std::vector<Row> rows;

        bool ContainsRowWithMKClass(MKClass mk) const;
        float FindTemperatureK(MKClass mk) const;
        float FindTemperatureK(MKClass mk, float mkClassExt) const;
        float FindTemperatureK(MKClass mk, float mkClassExt, YerkesClass yerkes) const;
        float FindTemperatureKFromColorIndex(float colorIndex) const;
        float FindTemperatureKFromColorIndex(MKClass mk, float colorIndex) const;
        // Mean temperature of every row with exactly that colour index.
        float FindAverageTemperatureKOfColorIndex(float colorIndex) const;
        float FindAbsMag(MKClass mk) const;
        float FindAbsMag(MKClass mk, float mkClassExt) const;
        float FindAbsMag(MKClass mk, YerkesClass yerkes) const;
        float FindAbsMag(MKClass mk, float mkClassExt, YerkesClass yerkes) const;
        float FindColorIndex(MKClass mk) const;
        float FindColorIndex(MKClass mk, float mkClassExt) const;
        float FindColorIndex(MKClass mk, YerkesClass yerkes) const;
        float FindColorIndex(MKClass mk, float mkClassExt, YerkesClass yerkes) const;
        float FindRadiusRatio(MKClass mk, float mkClassExt, YerkesClass yerkes) const;
        float FindMassRatio(MKClass mk, float mkClassExt, YerkesClass yerkes) const;
    };
    using Row = Table::Row;

    Table tableBasic;
    Table tableWolfRayet;
    Table tableCarbon;

    static constexpr float HRDiagram_ColorIndexMin = -3.0f;
    static constexpr float HRDiagram_ColorIndexMax = 2.2f;
    static constexpr float HRDiagram_AbsMagMin = 19.0f;
    static constexpr float HRDiagram_AbsMagMax = -10.0f;
    static constexpr float HRDiagram_ColorIndexAbsMagAspect = 0.7472826f;

    // Basic, Wolf-Rayet and carbon, in that order.
    std::array<const Table*, 3> tables() const { return {&tableBasic, &tableWolfRayet, &tableCarbon}; }
    // The first table holding a row of that class; null when none does.
    const Table* FindTableWithMKClass(MKClass mk) const;

    // Temperature by class, else by colour index (within the class's table
    // when one holds it); NaN when neither gives one.
    float FindTemperatureK(const SpectralClass* specClass, float colorIndex) const;
    float FindTemperatureK(const SpectralClass& specClass) const;
    float FindTemperatureKFromColorIndex(float colorIndex) const;
    float FindTemperatureKFromColorIndex(MKClass mk, float colorIndex) const;
    float FindColorIndex(const SpectralClass& specClass) const;
    float FindAbsMag(const SpectralClass& specClass) const;
    // Exact row of the full class, else the nearest row on the diagram (the
    // radius fills a missing magnitude or index from the class first).
    float FindRadiusRatio(float colorIndex, float absMag, const SpectralClass* specClass) const;
    float FindMassRatio(float colorIndex, float absMag, const SpectralClass* specClass) const;
    // Null when a value is NaN or the basic table is empty.
    const Row* FindNearesRowAccordingToHRDiagramDistance(float colorIndex, float absMag,
                                                         const SpectralClass* specClass) const;
    static Plat::Vector2 ApproximatePercentualPositionOnHRDiagram(float colorIndex, float absMag);

    // Tables from the tables file: {"basic": [...], "wolfRayet": [...],
    // "carbon": [...]}, each row [class text, B-V, K, R, M, L, Mv] with null
    // for an unknown value. False (tables unchanged) and logged for text that
    // is not such a file; a row whose class does not parse is logged and
    // skipped.
    bool LoadTables(std::string_view json);
    // Rows of one table in the same form; false for a value that is not a list.
    static bool ReadRows(const nlohmann::json& rows, Table& table);

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::Stars
