#pragma once
// Plat::ScreenMotion: whether a picture moved by a visible amount since it
// was last recorded. A record holds, for each thing on screen, where a
// camera shows it: its centre in pixels from the screen's centre, its radius
// on screen and its rotation in the camera's axes. Two records of the same
// thing differ visibly when the thing came in front of the camera or went
// behind it, when its centre or its size moved by at least VisiblePixels,
// or when the turn of its surface (the rotation's angle times its radius on
// screen) reaches VisiblePixels; a value that is not a number always reads
// as a change. A thing around the camera (the camera inside it, such as the
// sky) has the focal length as its size, so it counts by its turn alone.
//
// The frame gates ask it whether a step that only the clock caused changed
// anything on screen: at real time the bodies move, but mostly by far less
// than a pixel a second. Capture a record after each drawn frame; compare
// the things as they stand with it (Differs, in the recorded order). The
// record's storage is reused (it grows to the largest list). Main thread
// only.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace Plat {

class ScreenMotion {
public:
    static constexpr float VisiblePixels = 0.5f;

    struct Place {
        const void* thing = nullptr;  // what is shown (compared by identity)
        float x = 0.0f, y = 0.0f;     // pixels from the screen's centre
        float size = 0.0f;            // radius in pixels; the focal length around the camera
        bool front = false;           // in front of the camera
        Quaternion rotation;
    };

    // The focal length in pixels of a perspective camera: half the screen's
    // height over the tangent of half the vertical field of view (0 when
    // that tangent is not positive).
    static float Focal(float tanHalfFov, float screenHeight);
    // Where a camera with that focal length shows a sphere of `radius` at
    // `cameraSpace` (the camera looks along +z, y up).
    static Place PlaceOf(const void* thing, const Vector3& cameraSpace, float radius, const Quaternion& rotation,
                         float focal);
    // Whether `now` shows the same thing as `was` moved by a visible amount
    // (or is another thing).
    static bool Differs(const Place& was, const Place& now);

    // Starts a new record (the old one is forgotten; the storage stays).
    void Begin()
    {
        places_.clear();
        captured_ = true;
    }
    void Add(const Place& place) { places_.push_back(place); }
    // Forgets the record: nothing compares as still until the next Begin.
    void Clear()
    {
        places_.clear();
        captured_ = false;
    }

    bool captured() const { return captured_; }
    std::size_t size() const { return places_.size(); }
    // Whether the thing at `index` of the record, as it stands now, moved
    // visibly (an index past the record's end: true).
    bool MovedAt(std::size_t index, const Place& now) const
    {
        return !captured_ || index >= places_.size() || Differs(places_[index], now);
    }

private:
    std::vector<Place> places_;
    bool captured_ = false;
};

}  // namespace Plat
