#include "engine/location/MetricSystem.h"

#include "engine/location/GeoFind.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

#include <algorithm>

namespace Caelix {

namespace {

std::string UpperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view code)
{
    return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

// ---- the generic choice ----

template <class T>
MetricSystem::MetricType<T>::~MetricType()
{
    Unsubscribe();
}

template <class T>
std::string MetricSystem::MetricType<T>::GetMetricTypeVaultKey() const
{
    Plat::Log::Error("GetMetricTypeVaultKey Error - missing override");
    return {};
}

template <class T>
T MetricSystem::MetricType<T>::GetMetricTypeFromString(std::string_view) const
{
    Plat::Log::Error("GetMetricTypeFromString Error - missing override");
    return T{};
}

template <class T>
std::string MetricSystem::MetricType<T>::GetStringFromMetricType(T) const
{
    Plat::Log::Error("GetStringFromMetricType Error - missing override");
    return {};
}

template <class T>
T MetricSystem::MetricType<T>::GetDefaultMetricType() const
{
    Plat::Log::Error("GetDefaultMetricType Error - missing override");
    return T{};
}

template <class T>
T MetricSystem::MetricType<T>::GetMetricTypeFromCountryCode(std::string_view) const
{
    Plat::Log::Error("GetMetricTypeFromCountryCode Error - missing override");
    return GetDefaultMetricType();
}

template <class T>
void MetricSystem::MetricType<T>::LoadLastOrSetAuto()
{
    const std::string key = GetMetricTypeVaultKey();
    if (!key.empty() && Plat::PlayerPrefs::HasKey(key))
        SetMetricTypeManual(GetMetricTypeFromString(Plat::PlayerPrefs::GetString(key)));
    else
        SetUpdateTypeAuto();
}

template <class T>
void MetricSystem::MetricType<T>::SetMetricTypeManual(T unit)
{
    const bool unitChanged = unit != _metricType;
    const bool wasManual = _updateType == UpdateType::Manual;
    const bool wasReady = _status == Status::Ready;
    _metricType = unit;
    _updateType = UpdateType::Manual;
    _status = Status::Ready;
    if (unitChanged) onMetricType.Invoke();
    if (!wasManual) onUpdateType.Invoke();
    if (!wasReady) onStatus.Invoke();
    SaveMetricType();
}

template <class T>
void MetricSystem::MetricType<T>::SetUpdateTypeAuto()
{
    if (_updateType == UpdateType::Manual) {
        _updateType = UpdateType::Auto;
        ClearSavedMetricType();
        CheckMetricTypeAuto();
        onUpdateType.Invoke();
    } else {
        CheckMetricTypeAuto();
    }
}

template <class T>
void MetricSystem::MetricType<T>::CheckMetricTypeAuto()
{
    if (_updateType == UpdateType::Manual) return;
    GeoFind* finder = GeoFind::Instance();
    if (!finder) return;
    const std::string code = finder->countryCodeBase();
    if (code.empty()) {
        const GeoFind::Status fs = finder->status();
        if (fs != GeoFind::Status::Found) {
            if (_status == Status::Ready) {
                _status = Status::Pending;
                onStatus.Invoke();
            }
            // Follow the finder's values, once, also while it is still
            // searching, so the choice is made as soon as a country is known.
            finder->onValuesChange -= {this, &MetricType::CheckMetricTypeAuto};
            finder->onValuesChange += {this, &MetricType::CheckMetricTypeAuto};
            subscribedFinder = finder;
            if (fs == GeoFind::Status::None || fs == GeoFind::Status::Error) finder->Find();
            return;
        }
    }
    ApplyAutoUnit(code.empty() ? GetDefaultMetricType() : GetMetricTypeFromCountryCode(code));
    if (!code.empty()) SaveMetricType();
}

template <class T>
void MetricSystem::MetricType<T>::ApplyAutoUnit(T unit)
{
    const bool unitChanged = unit != _metricType;
    const bool wasReady = _status == Status::Ready;
    _metricType = unit;
    _status = Status::Ready;
    if (unitChanged) onMetricType.Invoke();
    if (!wasReady) onStatus.Invoke();
}

template <class T>
void MetricSystem::MetricType<T>::SaveMetricType()
{
    const std::string key = GetMetricTypeVaultKey();
    if (key.empty()) return;
    Plat::PlayerPrefs::SetString(key, GetStringFromMetricType(_metricType));
}

template <class T>
void MetricSystem::MetricType<T>::ClearSavedMetricType()
{
    const std::string key = GetMetricTypeVaultKey();
    if (key.empty()) return;
    Plat::PlayerPrefs::DeleteKey(key);
}

template <class T>
void MetricSystem::MetricType<T>::ClearAndResetDefaults()
{
    ClearSavedMetricType();
    const T unit = GetDefaultMetricType();
    const bool unitChanged = unit != _metricType;
    const bool wasManual = _updateType == UpdateType::Manual;
    const bool wasReady = _status == Status::Ready;
    _metricType = unit;
    _updateType = UpdateType::Auto;
    _status = Status::Pending;
    if (unitChanged) onMetricType.Invoke();
    if (wasManual) onUpdateType.Invoke();
    if (wasReady) onStatus.Invoke();
}

template <class T>
void MetricSystem::MetricType<T>::Unsubscribe()
{
    if (GeoFind* finder = subscribedFinder.get()) finder->onValuesChange -= {this, &MetricType::CheckMetricTypeAuto};
    subscribedFinder = nullptr;
}

template class MetricSystem::MetricType<MetricSystem::DistanceUnit>;
template class MetricSystem::MetricType<MetricSystem::TemperatureUnit>;

// ---- distance ----

MetricSystem::DistanceUnit MetricSystem::MetricDistance::GetMetricTypeFromString(std::string_view text) const
{
    if (text == VaultKey_Mi) return DistanceUnit::Mi;
    return DistanceUnit::Km;
}

std::string MetricSystem::MetricDistance::GetStringFromMetricType(DistanceUnit unit) const
{
    return unit == DistanceUnit::Mi ? VaultKey_Mi : VaultKey_Km;
}

MetricSystem::DistanceUnit MetricSystem::MetricDistance::GetMetricTypeFromCountryCode(std::string_view code) const
{
    return Contains(CountriesMiles, UpperAscii(code)) ? DistanceUnit::Mi : DistanceUnit::Km;
}

// ---- temperature ----

MetricSystem::TemperatureUnit MetricSystem::MetricTemperature::GetMetricTypeFromString(std::string_view text) const
{
    if (text == VaultKey_DegF) return TemperatureUnit::DegF;
    return TemperatureUnit::DegC;
}

std::string MetricSystem::MetricTemperature::GetStringFromMetricType(TemperatureUnit unit) const
{
    return unit == TemperatureUnit::DegF ? VaultKey_DegF : VaultKey_DegC;
}

MetricSystem::TemperatureUnit MetricSystem::MetricTemperature::GetMetricTypeFromCountryCode(std::string_view code) const
{
    return Contains(CountriesFahrenheit, UpperAscii(code)) ? TemperatureUnit::DegF : TemperatureUnit::DegC;
}

// ---- the service ----

void MetricSystem::Init()
{
    if (initDone) return;
    initDone = true;
    distance.LoadLastOrSetAuto();
    temperature.LoadLastOrSetAuto();
}

void MetricSystem::OnDestroy()
{
    distance.Unsubscribe();
    temperature.Unsubscribe();
}

}  // namespace Caelix
