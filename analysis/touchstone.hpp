// Touchstone files of one and two ports (.s1p, .s2p): a measured or
// simulated load read in, a designed network written out.
//
// Read: version 1.x, the option line "# <Hz|kHz|MHz|GHz> <S|Z|Y> <MA|DB|RI>
// R <n>" in any order and case, each item defaulting (GHz S MA R 50); only the
// first option line counts, as the format has it. Comments from '!', blank
// lines; one frequency per line (3 numbers for one port, 9 for two: S11 S21
// S12 S22). Z and Y are normalised to R in version 1.x and in ohms and
// siemens in 2.0; both are turned into S. A two-port's noise data (the lines
// after the frequency first falls) are skipped. Version 2.0 where simple:
// [Version] 2.0, the option line, [Number of Ports] 1 or 2, [Two-Port Data
// Order] 12_21 or 21_12, [Number of Frequencies], [Reference] with one value
// on its line, [Network Data] ... [End], still one frequency per line.
// Frequencies must increase. Every error is a value: its line and why.
#pragma once

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

using Complex = std::complex<double>;

// One frequency: S11 for one port; S11, S21, S12, S22 for two.
struct TouchstoneRow {
  double frequencyHz = 0;
  std::vector<Complex> s;
};

struct TouchstoneData {
  int ports = 1;
  double z0 = 50;  // ohms, the reference of S
  std::vector<TouchstoneRow> rows;
};

struct TouchstoneError {
  int line = 0;  // from 1; 0 for the file as a whole
  std::string reason;
};

struct TouchstoneRead {
  std::optional<TouchstoneData> data;
  TouchstoneError error;
  bool ok() const { return data.has_value(); }
};

// ports: 1 or 2, as the file's name says (.s1p, .s2p); a 2.0 file's
// [Number of Ports] must agree.
TouchstoneRead readTouchstone(std::string_view text, int ports);

struct LoadAt {
  std::optional<Complex> Z;  // ohms
  std::string error;
  bool ok() const { return Z.has_value(); }
};

// The impedance of a one-port at F Hz: S11 interpolated linearly in its real
// and imaginary parts between the two points around F (the reflection
// coefficient is bounded and smooth where the impedance may not be), then Z =
// z0 (1 + S11)/(1 - S11). Refused outside the file's frequencies and where
// S11 is 1 (an open).
LoadAt loadImpedanceAt(const TouchstoneData& data, double frequencyHz);

struct OnePortRow {
  double frequencyHz = 0;
  Complex s11;
};
struct TwoPortRow {
  double frequencyHz = 0;
  Complex s11, s21, s12, s22;
};

// Files to write: "# Hz S RI R <z0>", a comment header naming the design
// (each of its lines a comment), then one line per frequency, every number
// with enough digits to read back exactly.
std::string writeS1p(std::string_view design, double z0, std::span<const OnePortRow> rows);
std::string writeS2p(std::string_view design, double z0, std::span<const TwoPortRow> rows);

}  // namespace analysis
