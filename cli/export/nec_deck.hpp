// A long Yagi as a NEC-2 card deck: straight wires in free space along the y
// axis, the boom along +x from the reflector at x = 0, the dipole fed at its
// centre segment. Lengths and positions in mm, frequency in MHz.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rfexport {

struct NecElement {
  std::string name;  // "reflector", "dipole", "director 1", ...
  double positionMm = 0;
  double lengthMm = 0;
  double diameterMm = 0;
};

struct NecAntenna {
  double frequencyMHz = 0;
  std::vector<std::string> comments;  // one CM card each, in order
  std::vector<NecElement> elements;   // along the boom, reflector first
  int driven = 1;                     // index of the fed element
  // Segments per wavelength of wire; each element gets an odd count near it
  // so that its centre is a segment's centre.
  int segmentsPerWavelength = 40;
};

// The number of segments for a wire of the given length at the wavelength.
int necSegments(double lengthMm, double wavelengthMm, int segmentsPerWavelength);

// NEC-2's segmentation rules for one element: segments at least 8 radii long
// for the thin-wire kernel, at least 2 with the extended kernel (EK), about
// 10 or more per half wave. The count asked for (necSegments) is kept where
// its segments are 8 radii or more; else fewer segments of 8 radii where that
// still gives 9 per half wave; else the extended kernel with segments of at
// least 2 radii. `refusal` is set when the element is too thick for a
// thin-wire model: a radius above a hundredth of the wavelength, or fewer
// than 5 segments possible.
struct NecSegmentation {
  int segments = 0;
  bool extendedKernel = false;
  std::string refusal;  // empty when the element can be modelled
};
NecSegmentation necSegmentation(double lengthMm, double diameterMm, double wavelengthMm, int segmentsPerWavelength);

// Empty when every element can be modelled, else why not, naming the element.
std::string necRefusal(const NecAntenna& antenna);

// The deck: CM cards, CE, one GW per element (metres), GE, EK where a wire
// is too thick for the thin-wire kernel, EX on the driven element's centre
// segment, FR, RP for the horizontal plane (the elements' plane) and for the
// vertical plane through the boom, EN. Empty when necRefusal refuses the
// antenna.
std::string necDeck(const NecAntenna& antenna);

// qelvo's entries, as the dialogue takes them.
struct QelvoEntry {
  float frequency = 0;  // MHz
  float elements = 0;   // N
  float boomDiameter = 0;
  int type = 1;  // 1, 2 or 3
  float dipoleDiameter = 0;
  float elementDiameter = 0;
};

// The design's own figures, for a comparison with a simulation.
struct QelvoFigures {
  double gainDbd = 0;
  double beamH = 0;  // degrees, horizontal plane
  double beamV = 0;  // vertical plane
  double boomCorrectionMm = 0;
};

struct QelvoModel {
  NecAntenna antenna;
  QelvoFigures design;
};

// The antenna as qelvo's element table shows it (lengths and positions in
// tenths of a mm, the dipole 1.02 times its computed length), but without the
// boom correction, since NEC-2 does not model the boom. Empty when a diameter
// is refused ("MENJAJ PARAMETRE!") or the entries admit no design, or when an
// element is too thick for a thin-wire model; then `refusal`, when given, says
// why (empty for the entries the dialogue refuses).
std::optional<QelvoModel> qelvoAntenna(const QelvoEntry& entry, std::string* refusal = nullptr);

}  // namespace rfexport
