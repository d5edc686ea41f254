#pragma once
// The star catalogue file written by tools/stars/convert_stars.py and read
// once at start. Little-endian:
//   "CXSTAR01", u32 stars, u32 spectral texts, u32 names, u32 designations,
//   u32 principal stars;
//   per star: f32 x, y, z (units of 1e16 m, ecliptic frame, at the epoch
//   J2000.0 with its proper motion), f32 absolute
//   magnitude, f32 B-V, i32 HIP, i32 HD, i32 HR (-1 for none), i32 index
//   of its spectral text (-1 for none);
//   per spectral text: u16 length, UTF-8 bytes;
//   per name: i32 star id, u16 length, UTF-8 bytes;
//   per designation: i32 star id, i16 Flamsteed number, i16 Greek key,
//   i16 superscript, i16 constellation id;
//   per principal star: i32 star id;
//   u32 length and the UTF-8 star-system text (StarsDataNode.h).
// Every count, length and id is checked against the file; a file that does
// not read leaves the catalogue unchanged.

#include "sky/ConstellationsControl.h"
#include "sky/StarsData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Caelix::Stars {

// False, after logging "Star catalogue file not read: <reason>", when the
// bytes are not a whole, consistent catalogue file.
bool LoadStarsCatalogue(std::string_view bytes, StarsData& data);
// Reads the file at `path` (Plat::DataFile, at most
// DataFile::StarCatalogueMaxBytes; a refusal logs "Star catalogue file ...
// [path]") and loads it.
bool LoadStarsCatalogueFile(const std::string& path, StarsData& data);

// The constellation data the converter writes beside a catalogue file
// ("constellations.json" in the same folder).
std::string ConstellationFileBeside(const std::string& cataloguePath);
// Reads that file into `data` (ConstellationsData::LoadConstellationData)
// through Plat::DataFile; false, logged as "Constellation data file ...
// [path]", when it cannot be read, and false when it does not load; `data`
// is then unchanged.
bool LoadConstellationDataFile(const std::string& path, ConstellationsData& data);
// The ids of the figure stars of every constellation, each once, ascending.
std::vector<int> ConstellationFigureStarIDs(const ConstellationsData& data);

}  // namespace Caelix::Stars
