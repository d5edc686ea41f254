/*
 * Turns the satellite records loaded by CalcTLEUpdater into scene objects, each with a CalcTle for
 * its orbit and a Body for the engine. CreateElements asks the updater for its lists; if they are
 * not ready, the maker's callback brings control back once they are loaded. It then runs through
 * the records once, skipping ids already present, and CreateSatellite checks each record before
 * building anything. The elementsCreated flag keeps later calls from creating a second set, and
 * OnDestroy withdraws the callback because the updater can outlive the maker.
 */
#include "engine/satellites/SatellitesMaker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/FieldCodecs.h"
#include "orbits/CalcTle.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/sgp4/Orbit.h"
#include "platform/sgp4/Tle.h"

namespace Caelix {

namespace {

using Json = nlohmann::json;

// Describes parentTarget by hand because its shape depends on dataType: "Element" needs an
// "element" path, "Group" a "group" path and optionally a "groupKey", and "None" clears the
// target.
Plat::FieldInfo ParentTargetField()
{
    Plat::FieldInfo f;
    f.name = "parentTarget";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext& ctx) {
        auto* maker = dynamic_cast<SatellitesMaker*>(&c);
        if (maker == nullptr) {
            return false;
        }
        if (!j.is_object()) {
            ctx.WrongType();
            return false;
        }
        // Every part goes through the checked accessor: a part of the wrong
        // type is logged and the target keeps its default.
        std::string kind = "None";
        std::string path;
        int key = -1;
        if (!ctx.Member(j, "dataType", kind)) {
            return false;
        }
        Element::Target& target = maker->parentTarget;
        if (kind == "None") {
            target.ClearElement();
            return true;
        }
        const char* pathKey = kind == "Element" ? "element" : kind == "Group" ? "group" : nullptr;
        if (pathKey == nullptr || !Plat::FieldContext::Has(j, pathKey) || !ctx.Member(j, pathKey, path)) {
            return false;
        }
        // -1 is the lowest key accepted and also the value used when none is given.
        if (kind == "Group" && (!ctx.Member(j, "groupKey", key) || key < -1)) {
            return false;
        }
        // Reached only when every part has been read, so a malformed entry leaves the previous
        // target untouched.
        target.ClearElement();
        if (kind == "Element") {
            target.dataType = Element::Target::Type::Element;
            // The object named by the path may not have been created yet, so the pointer is filled
            // in later. Until then the target has its type but no element. A path that leads
            // nowhere, or to an object without an Element, gives null.
            ctx.DeferReference(path, [maker](Plat::SceneObject* o) {
                maker->parentTarget.element = o != nullptr ? o->GetComponent<Element>() : nullptr;
            });
            return true;
        }
        target.dataType = Element::Target::Type::Group;
        target.groupKey = key;
        ctx.DeferReference(path, [maker](Plat::SceneObject* o) {
            maker->parentTarget.group = o != nullptr ? o->GetComponent<ElementGroup>() : nullptr;
        });
        return true;
    };
    f.write = [](const Plat::Component& c) {
        const auto* maker = dynamic_cast<const SatellitesMaker*>(&c);
        if (maker == nullptr) {
            return Json();
        }
        return FieldCodecs::WriteTarget(maker->parentTarget);
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<SatellitesMaker*>(&dst);
        const auto* s = dynamic_cast<const SatellitesMaker*>(&src);
        if (d != nullptr && s != nullptr) {
            d->parentTarget = s->parentTarget;
        }
    };
    return f;
}

}  // namespace

SatellitesMaker::SatellitesMaker() = default;
SatellitesMaker::~SatellitesMaker() = default;

// Creates the callback on first use and returns the same one afterwards. OnDestroy needs that very
// object to remove the subscription, so it must not be rebuilt for each call.
const CalcTLEUpdater::LoadCallback& SatellitesMaker::Callback()
{
    if (!callback_) {
        // Guarded: the service outlives scenes, a maker may not.
        Plat::Ref<SatellitesMaker> self(this);
        callback_ = std::make_unique<CalcTLEUpdater::LoadCallback>(this, [self]() {
            if (SatellitesMaker* m = self.get()) {
                m->CreateElements();
            }
        });
    }
    return *callback_;
}

void SatellitesMaker::OnDestroy()
{
    if (callback_) {
        // Asks only for an existing updater, so that destroying a maker does not create the
        // service anew.
        if (CalcTLEUpdater* updater = CalcTLEUpdater::InstanceIfExists()) {
            updater->onLoad.Remove(*callback_);
        }
    }
    SatellitesMakerBase::OnDestroy();
}

void SatellitesMaker::CreateElements()
{
    CalcTLEUpdater* updater = CalcTLEUpdater::Instance();
    if (updater == nullptr) {
        return;  // logged by Instance
    }
    // The updater is asked first even when the elements exist. Either condition ends the call:
    // lists still loading, or a set already created.
    if (!updater->CheckIfLoadFinishedAndLoadIfNot(Callback()) || elementsCreated) {
        return;
    }
    // Set before the loop because creating bodies may run code that calls back into this method;
    // the flag then stops a second pass. It is also a scene field, so a scene saved with it true
    // creates nothing.
    elementsCreated = true;

    std::unordered_set<std::string> ids;
    // Elements already under the holder claim their ids first, so a record with the same id does
    // not produce a second one. Without a holder the set starts empty.
    if (Plat::SceneObject* holder = elementsHolder.get()) {
        std::vector<Element*> existing;
        holder->GetComponentsInChildren<Element>(true, existing);
        for (const Element* e : existing) {
            ids.insert(e->id);
        }
    }
    // Copies: creating bodies may run code that reloads the lists.
    const std::vector<std::string> recordIDs = updater->tleIDs;
    const std::vector<std::string> lines1 = updater->tleLines1;
    const std::vector<std::string> lines2 = updater->tleLines2;
    // The three lists are read in parallel, so the shortest sets the limit: with 5 ids, 5 first
    // lines and 4 second lines, only 4 records are used.
    const std::size_t count = std::min(recordIDs.size(), std::min(lines1.size(), lines2.size()));
    for (std::size_t k = 0; k < count; ++k) {
        const std::string id = Element::SanitizeID(recordIDs[k]);
        // Ids are compared after sanitizing, so two records whose ids differ only in altered
        // characters count as one and the first wins. The id is claimed before creation, so a
        // first record that is then skipped still blocks its duplicates.
        if (!ids.insert(id).second) {
            continue;
        }
        CreateSatellite(id, lines1[k], lines2[k]);
    }
}

// Builds one satellite, or logs a warning and returns null. Both checks come before the object is
// created, so a rejected record leaves nothing behind in the scene.
Body* SatellitesMaker::CreateSatellite(const std::string& id, const std::string& line1, const std::string& line2)
{
    Plat::Sgp4::Tle tle;
    const Plat::Sgp4::TleError parse = Plat::Sgp4::Tle::Parse("", line1, line2, tle);
    if (parse != Plat::Sgp4::TleError::None) {
        Plat::Log::Warning("SatellitesMaker skipped ID[{}]: {}", id, Plat::Sgp4::TleErrorText(parse));
        return nullptr;
    }
    Plat::Sgp4::Orbit orbit;
    const Plat::Sgp4::Error init = orbit.Init(tle);
    // Written as a negated comparison so that NaN is rejected together with zero and negative
    // values. The period below divides by this number.
    if (init != Plat::Sgp4::Error::None || !(tle.meanMotion > 0.0) || !std::isfinite(orbit.SemiMajorAxis())) {
        Plat::Log::Warning("SatellitesMaker skipped ID[{}]: {}", id, Plat::Sgp4::ErrorText(init));
        return nullptr;
    }

    Plat::SceneObject* object = Plat::SceneObject::Create("satellite_" + id, nullptr);
    // New satellites go under the maker itself; elementsHolder is only searched for existing ids.
    object->transform().SetParent(&transform(), false);

    auto* calc = object->AddComponent<CalcTle>();
    calc->SetTLE(line1, line2);
    calc->elementID = id;
    calc->calcMetrics = MDist::MType::Km;
    // Mean motion is in revolutions per day, so its inverse is the period in days and the division
    // gives years. At 16 revolutions per day that is 0.0625 days, or about 0.000171 years.
    calc->orbitalPeriod = static_cast<float>(1.0 / tle.meanMotion / 365.25);
    // The orbit gives its semi-major axis in Earth radii, hence the factor to reach kilometres.
    calc->smAxis.SetKm(static_cast<float>(orbit.SemiMajorAxis()) * EarthRadiusKm);
    calc->radius.size(1.0f);
    calc->radius.space(0);

    // The body's own set-up (models, calculation link) belongs to Body; this
    // maker gives it what every satellite shares.
    auto* body = object->AddComponent<Body>();
    body->id = id;
    body->type = Body::BodyType::Spacecraft;
    body->SetParent(parentTarget);
    body->UpdateViewDistanceMax();
    // The view is optional: without one the body is still created and returned, but is not entered
    // in any view's list.
    if (View* v = view.get()) {
        v->elementsAll.AddElement(body);
    }
    return body;
}

// The names given here are the keys used in scene files, so renaming one cuts it off from stored
// data.
void SatellitesMaker::Describe(Plat::FieldList& f)
{
    f.Custom(ParentTargetField());
    f.Add("view", &SatellitesMaker::view);
    f.Add("elementsHolder", &SatellitesMaker::elementsHolder);
    f.Add("elementsCreated", &SatellitesMaker::elementsCreated);
}

}  // namespace Caelix
