// The fixed constellation tables: id 0 to 87 is the row. Latin names and
// genitives are spelt as the IAU lists them.

#include "sky/Constellation.h"

namespace Caelix::Stars {

// The table keeps its rows as written.
// clang-format off
const std::array<std::string_view, 88> Constellation::Abrs = {
    "and", "ant", "aps", "aqr", "aql", "ara", "ari", "aur", "boo", "cae", "cam", "cnc", "cvn", "cma", "cmi",
    "cap", "car", "cas", "cen", "cep", "cet", "cha", "cir", "col", "com", "cra", "crb", "crv", "crt", "cru",
    "cyg", "del", "dor", "dra", "equ", "eri", "for", "gem", "gru", "her", "hor", "hya", "hyi", "ind", "lac",
    "leo", "lmi", "lep", "lib", "lup", "lyn", "lyr", "men", "mic", "mon", "mus", "nor", "oct", "oph", "ori",
    "pav", "peg", "per", "phe", "pic", "psc", "psa", "pup", "pyx", "ret", "sge", "sgr", "sco", "scl", "sct",
    "ser", "sex", "tau", "tel", "tri", "tra", "tuc", "uma", "umi", "vel", "vir", "vol", "vul",
};
// clang-format on

// The table keeps its rows as written.
// clang-format off
const std::array<std::string_view, 88> Constellation::NamesLatin = {
    "Andromeda", "Antlia", "Apus", "Aquarius", "Aquila", "Ara", "Aries", "Auriga", "Bootes", "Caelum",
    "Camelopardalis", "Cancer", "Canes Venatici", "Canis Major", "Canis Minor", "Capricornus", "Carina",
    "Cassiopeia", "Centaurus", "Cepheus", "Cetus", "Chamaeleon", "Circinus", "Columba", "Coma Berenices",
    "Corona Australis", "Corona Borealis", "Corvus", "Crater", "Crux", "Cygnus", "Delphinus", "Dorado",
    "Draco", "Equuleus", "Eridanus", "Fornax", "Gemini", "Grus", "Hercules", "Horologium", "Hydra", "Hydrus",
    "Indus", "Lacerta", "Leo", "Leo Minor", "Lepus", "Libra", "Lupus", "Lynx", "Lyra", "Mensa",
    "Microscopium", "Monoceros", "Musca", "Norma", "Octans", "Ophiuchus", "Orion", "Pavo", "Pegasus",
    "Perseus", "Phoenix", "Pictor", "Pisces", "Piscis Austrinus", "Puppis", "Pyxis", "Reticulum", "Sagitta",
    "Sagittarius", "Scorpius", "Sculptor", "Scutum", "Serpens", "Sextans", "Taurus", "Telescopium",
    "Triangulum", "Triangulum Australe", "Tucana", "Ursa Major", "Ursa Minor", "Vela", "Virgo", "Volans",
    "Vulpecula",
};
// clang-format on

// The table keeps its rows as written.
// clang-format off
const std::array<std::string_view, 88> Constellation::NamesLatinGenitive = {
    "Andromedae", "Antliae", "Apodis", "Aquarii", "Aquilae", "Arae", "Arietis", "Aurigae", "Bootis", "Caeli",
    "Camelopardalis", "Cancri", "Canum Venaticorum", "Canis Majoris", "Canis Minoris", "Capricorni",
    "Carinae", "Cassiopeiae", "Centauri", "Cephei", "Ceti", "Chamaeleontis", "Circini", "Columbae",
    "Comae Berenices", "Coronae Australis", "Coronae Borealis", "Corvi", "Crateris", "Crucis", "Cygni",
    "Delphini", "Doradus", "Draconis", "Equulei", "Eridani", "Fornacis", "Geminorum", "Gruis", "Herculis",
    "Horologii", "Hydrae", "Hydri", "Indi", "Lacertae", "Leonis", "Leonis Minoris", "Leporis", "Librae",
    "Lupi", "Lyncis", "Lyrae", "Mensae", "Microscopii", "Monocerotis", "Muscae", "Normae", "Octantis",
    "Ophiuchi", "Orionis", "Pavonis", "Pegasi", "Persei", "Phoenicis", "Pictoris", "Piscium",
    "Piscis Austrini", "Puppis", "Pyxidis", "Reticuli", "Sagittae", "Sagittarii", "Scorpii", "Sculptoris",
    "Scuti", "Serpentis", "Sextantis", "Tauri", "Telescopii", "Trianguli", "Trianguli Australis", "Tucanae",
    "Ursae Majoris", "Ursae Minoris", "Velorum", "Virginis", "Volantis", "Vulpeculae",
};
// clang-format on

}  // namespace Caelix::Stars
