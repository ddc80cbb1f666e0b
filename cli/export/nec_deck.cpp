#include "cli/export/nec_deck.hpp"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "qelvo/design.hpp"

namespace rfexport {

namespace {

// A comment card's text, as printf writes it.
[[gnu::format(printf, 1, 2)]] std::string printed(const char* format, ...) {
  char line[160];
  va_list values;
  va_start(values, format);
  std::vsnprintf(line, sizeof line, format, values);
  va_end(values);
  return line;
}

constexpr double kSpeedOfLight = 299.792458;  // m/us: lambda in m = c / F in MHz
// The thin-wire kernel wants segments at least 8 radii long; below that the
// extended kernel is asked for.
constexpr double kThinWireRatio = 8;
// The extended kernel holds down to segments of 2 radii.
constexpr double kExtendedKernelRatio = 2;
// Fewer segments of 8 radii are taken over the extended kernel while they
// still give about 10 per half wave.
constexpr double kLeastPerHalfWave = 9;

// A real in a 10-column field with at least one blank before it, so that the
// deck reads both in fixed columns and as blank-separated fields.
std::string field(double v) {
  char buf[32];
  for (int decimals = 7; decimals >= 0; --decimals) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    if (std::string(buf).size() <= 9) {
      std::snprintf(buf, sizeof buf, "%10.*f", decimals, v);
      return buf;
    }
  }
  std::snprintf(buf, sizeof buf, "%10.2E", v);
  return buf;
}

// Mnemonic in columns 1-2, the first integer in 3-5, the others in fields of
// five, then the reals in fields of ten.
std::string card(const char* mnemonic, std::initializer_list<int> ints, std::initializer_list<double> reals) {
  std::string line = mnemonic;
  bool first = true;
  char buf[16];
  for (int i : ints) {
    std::snprintf(buf, sizeof buf, first ? "%3d" : "%5d", i);
    line += buf;
    first = false;
  }
  for (double r : reals) line += field(r);
  return line + "\n";
}

// A value shown in tenths of a mm, as the decimal number the screen shows.
double tenths(float v) { return std::round(static_cast<double>(qelvo::roundTo(v, 10)) * 10) / 10; }

}  // namespace

int necSegments(double lengthMm, double wavelengthMm, int segmentsPerWavelength) {
  int n = static_cast<int>(std::lround(lengthMm / wavelengthMm * segmentsPerWavelength));
  if (n % 2 == 0) ++n;
  return std::max(n, 5);
}

NecSegmentation necSegmentation(double lengthMm, double diameterMm, double wavelengthMm, int segmentsPerWavelength) {
  NecSegmentation s;
  const double radius = diameterMm / 2;
  if (radius > wavelengthMm / 100) {
    s.refusal = "too thick for a thin-wire model (radius above a hundredth of the wavelength)";
    return s;
  }
  // The largest odd count whose segments are at least `radii` radii long.
  auto longest = [&](double radii) {
    int n = static_cast<int>(std::floor(lengthMm / (radii * radius)));
    return n % 2 == 0 ? n - 1 : n;
  };
  const int asked = necSegments(lengthMm, wavelengthMm, segmentsPerWavelength);
  const double halfWaves = lengthMm / (wavelengthMm / 2);
  if (lengthMm / asked >= kThinWireRatio * radius) {
    s.segments = asked;
  } else if (const int n = longest(kThinWireRatio); n >= 5 && n >= kLeastPerHalfWave * halfWaves) {
    s.segments = n;
  } else {
    s.segments = std::min(asked, longest(kExtendedKernelRatio));
    s.extendedKernel = true;
    if (s.segments < 5) {
      s.segments = 0;
      s.refusal = "too thick for a thin-wire model (fewer than 5 segments of 2 radii)";
    }
  }
  return s;
}

std::string necRefusal(const NecAntenna& antenna) {
  const double lambdaMm = kSpeedOfLight / antenna.frequencyMHz * 1000;
  for (size_t i = 0; i < antenna.elements.size(); ++i) {
    const NecElement& e = antenna.elements[i];
    const NecSegmentation s = necSegmentation(e.lengthMm, e.diameterMm, lambdaMm, antenna.segmentsPerWavelength);
    if (!s.refusal.empty()) return (e.name.empty() ? "element " + std::to_string(i + 1) : e.name) + " is " + s.refusal;
  }
  return "";
}

std::string necDeck(const NecAntenna& antenna) {
  if (!necRefusal(antenna).empty()) return "";
  std::string deck;
  for (const auto& c : antenna.comments) deck += "CM " + c + "\n";
  deck += "CE\n";
  const double lambdaMm = kSpeedOfLight / antenna.frequencyMHz * 1000;
  bool thick = false;
  std::vector<int> segments;
  for (size_t i = 0; i < antenna.elements.size(); ++i) {
    const NecElement& e = antenna.elements[i];
    const NecSegmentation s = necSegmentation(e.lengthMm, e.diameterMm, lambdaMm, antenna.segmentsPerWavelength);
    const int n = s.segments;
    segments.push_back(n);
    const double half = e.lengthMm / 2000, x = e.positionMm / 1000, radius = e.diameterMm / 2000;
    if (s.extendedKernel) thick = true;
    deck += card("GW", {static_cast<int>(i) + 1, n}, {x, -half, 0, x, half, 0, radius});
  }
  deck += card("GE", {0}, {});
  if (thick) deck += card("EK", {0}, {});
  const int fed = antenna.driven;
  if (fed >= 0 && fed < static_cast<int>(segments.size()))
    deck += card("EX", {0, fed + 1, segments[fed] / 2 + 1, 0}, {1, 0});
  deck += card("FR", {0, 1, 0, 0}, {antenna.frequencyMHz, 0});
  // The horizontal plane (the elements' plane) all round in half degrees,
  // then the vertical plane through the boom, zenith to nadir on the front.
  deck += card("RP", {0, 1, 721, 1000}, {90, 0, 0, 0.5});
  deck += card("RP", {0, 361, 1, 1000}, {0, 0, 0.5, 0});
  deck += card("EN", {}, {});
  return deck;
}

std::optional<QelvoModel> qelvoAntenna(const QelvoEntry& e, std::string* refusal) {
  if (refusal) refusal->clear();
  using namespace qelvo;
  if (!usableFrequency(e.frequency) || !elementCountAccepted(e.elements) || !boomAccepted(e.boomDiameter) ||
      boomTooThick(e.boomDiameter, e.frequency) || e.type < 1 || e.type > 3 || !diameterAccepted(e.dipoleDiameter) ||
      !diameterAccepted(e.elementDiameter))
    return std::nullopt;
  const BasicDesign basic = computeBasic({e.frequency, e.elements, e.boomDiameter});
  const DipoleResult dipole = computeDipole(e.dipoleDiameter, basic.wavelength);
  if (!dipole.pick.accepted) return std::nullopt;
  // The insulated construction: the same lengths without the boom correction.
  const ElementLengths bare =
      computeElements(basic, e.elements, Construction::Insulated, dipole.length, e.elementDiameter);
  if (!bare.pick.accepted) return std::nullopt;
  const float corrected = e.type == 3 ? basic.boomCorrection : e.type == 2 ? basic.boomCorrection / 2 : 0.0f;

  QelvoModel m;
  m.design.gainDbd = gain(basic.boomWavelengths);
  m.design.beamH = roundTo(basic.beamH, 10);
  m.design.beamV = roundTo(basic.beamV, 10);
  m.design.boomCorrectionMm = corrected;

  NecAntenna& a = m.antenna;
  a.frequencyMHz = e.frequency;
  const int directors = bare.count - 2;
  const auto positions = directorPositions(basic.wavelength, directors);
  a.elements.push_back({"reflector", 0, tenths(bare.length[1]), e.elementDiameter});
  a.elements.push_back({"dipole", tenths(dipolePosition(basic.wavelength)), tenths(shownDipoleLength(bare.length[2])),
                        e.dipoleDiameter});
  for (int j = 1; j <= directors; ++j)
    a.elements.push_back(
        {"director " + std::to_string(j), tenths(positions[j]), tenths(bare.length[j + 2]), e.elementDiameter});
  a.driven = 1;

  auto add = [&](const std::string& line) { a.comments.push_back(line); };
  add(printed("qelvo long Yagi: %g MHz, %d elements, boom %g mm, construction type %d", e.frequency, bare.count,
              e.boomDiameter, e.type));
  add(printed("dipole diameter %g mm, element diameter %g mm", e.dipoleDiameter, e.elementDiameter));
  add("positions and lengths as the element table shows them (mm, the dipole 1.02 times its computed length)");
  if (e.type != 1)
    add(printed("lengths WITHOUT the boom correction of %.1f mm that the table adds: NEC-2 does not model the boom",
                static_cast<double>(corrected)));
  add(printed("design: gain %.2f dBd, beam widths %.1f (horizontal) and %.1f (vertical) degrees", m.design.gainDbd,
              m.design.beamH, m.design.beamV));
  add("free space; elements along y, boom along +x from the reflector; fed at the dipole's centre");
  if (const std::string why = necRefusal(a); !why.empty()) {
    if (refusal) *refusal = why;
    return std::nullopt;
  }
  return m;
}

}  // namespace rfexport
