#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

#include <array>
#include <string>
#include <string_view>

namespace Caelix {

class GeoFind;

// The user's unit system: distances in kilometres or miles, temperatures in
// degrees Celsius or Fahrenheit. Each choice is made automatically from the
// country the location finder reports, or manually in the settings, and is
// kept in the preference store ("MetricTypeDistance": "Km" | "Mi",
// "MetricTypeTemperature": "DegC" | "DegF"). One live instance, made from
// the persistent template "MetricSystem" on first use. Main thread only.
class MetricSystem : public Plat::Singleton<MetricSystem> {
public:
    static constexpr const char* singletonTemplate = "MetricSystem";

    enum class UpdateType : int { Auto = 0, Manual = 1 };
    enum class Status : int { Pending = 0, Ready = 1 };
    enum class DistanceUnit : int { Km = 0, Mi = 1 };
    enum class TemperatureUnit : int { DegC = 0, DegF = 1 };

    // One persisted choice over the unit enumeration T. A stored word is
    // restored as a manual choice; otherwise the choice follows the finder's
    // base country code once it is known (also when the finder is still
    // searching at the first check) and is then stored.
    template <class T>
    class MetricType {
    public:
        using UpdateType = MetricSystem::UpdateType;
        using Status = MetricSystem::Status;

        MetricType() = default;
        virtual ~MetricType();
        MetricType(const MetricType&) = delete;
        MetricType& operator=(const MetricType&) = delete;

        Plat::Event<> onMetricType;
        Plat::Event<> onUpdateType;
        Plat::Event<> onStatus;

        virtual std::string GetMetricTypeVaultKey() const;
        virtual T GetMetricTypeFromString(std::string_view text) const;
        virtual std::string GetStringFromMetricType(T unit) const;
        virtual T GetDefaultMetricType() const;
        virtual T GetMetricTypeFromCountryCode(std::string_view code) const;

        void LoadLastOrSetAuto();
        void SetMetricTypeManual(T unit);
        void SetUpdateTypeAuto();
        void CheckMetricTypeAuto();
        void SaveMetricType();
        void ClearSavedMetricType();
        void ClearAndResetDefaults();
        // Stops following the finder (the owner is going away).
        void Unsubscribe();

        T metricType() const { return _metricType; }
        UpdateType updateType() const { return _updateType; }
        Status status() const { return _status; }

    protected:
        T _metricType = T{};
        UpdateType _updateType = UpdateType::Auto;
        Status _status = Status::Pending;

    private:
        // Sets the unit and Ready; raises onMetricType, onStatus for changes.
        void ApplyAutoUnit(T unit);
        Plat::Ref<GeoFind> subscribedFinder;
    };

    class MetricDistance final : public MetricType<DistanceUnit> {
    public:
        using MetricType = DistanceUnit;
        static constexpr const char* VaultKey = "MetricTypeDistance";
        static constexpr const char* VaultKey_Km = "Km";
        static constexpr const char* VaultKey_Mi = "Mi";
        static constexpr std::array<std::string_view, 4> CountriesMiles = {"LR", "MM", "US", "GB"};

        std::string GetMetricTypeVaultKey() const override { return VaultKey; }
        DistanceUnit GetMetricTypeFromString(std::string_view text) const override;
        std::string GetStringFromMetricType(DistanceUnit unit) const override;
        DistanceUnit GetDefaultMetricType() const override { return DistanceUnit::Km; }
        DistanceUnit GetMetricTypeFromCountryCode(std::string_view code) const override;
        bool IsImperial() const { return metricType() == DistanceUnit::Mi; }
    };

    class MetricTemperature final : public MetricType<TemperatureUnit> {
    public:
        using MetricType = TemperatureUnit;
        static constexpr const char* VaultKey = "MetricTypeTemperature";
        static constexpr const char* VaultKey_DegC = "DegC";
        static constexpr const char* VaultKey_DegF = "DegF";
        static constexpr std::array<std::string_view, 10> CountriesFahrenheit = {"BS", "PW", "BZ", "KY", "FM",
                                                                                 "MH", "US", "PR", "VI", "GU"};

        std::string GetMetricTypeVaultKey() const override { return VaultKey; }
        TemperatureUnit GetMetricTypeFromString(std::string_view text) const override;
        std::string GetStringFromMetricType(TemperatureUnit unit) const override;
        TemperatureUnit GetDefaultMetricType() const override { return TemperatureUnit::DegC; }
        TemperatureUnit GetMetricTypeFromCountryCode(std::string_view code) const override;
        bool IsImperial() const { return metricType() == TemperatureUnit::DegF; }
    };

    MetricSystem() = default;
    ~MetricSystem() override = default;

    MetricDistance distance;
    MetricTemperature temperature;
    bool initDone = false;

    // Once per instance: LoadLastOrSetAuto on distance, then on temperature.
    void Init();

protected:
    void OnDestroy() override;
};

}  // namespace Caelix
