#include "analysis/touchstone.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "analysis/plain_number.hpp"

namespace analysis {
namespace {

enum class Parameter { S, Z, Y };
enum class Format { MA, DB, RI };

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Joined by appending: gcc 12 warns falsely on "..." + std::string at -O2.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> tokens(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == ',')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != ',') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

Complex fromPair(double a, double b, Format format) {
  const double angle = b * std::numbers::pi / 180;
  switch (format) {
    case Format::RI: return {a, b};
    case Format::MA: return {a * std::cos(angle), a * std::sin(angle)};
    case Format::DB: {
      double m = std::pow(10.0, a / 20);
      return {m * std::cos(angle), m * std::sin(angle)};
    }
  }
  return {a, b};
}

// Normalised Z or Y of one or two ports (stored S11 S21 S12 S22) to S:
// S = (z - I)(z + I)^-1, S = (I - y)(I + y)^-1. False where it is singular.
bool toScattering(std::vector<Complex>& m, Parameter parameter) {
  if (parameter == Parameter::S) return true;
  const bool z = parameter == Parameter::Z;
  if (m.size() == 1) {
    const Complex a = z ? m[0] - 1.0 : 1.0 - m[0], b = m[0] + 1.0;
    if (std::abs(b) == 0) return false;
    m[0] = a / b;
    return true;
  }
  const Complex p11 = m[0], p21 = m[1], p12 = m[2], p22 = m[3];
  // A = z - I or I - y; B = z + I or I + y.
  const Complex a11 = z ? p11 - 1.0 : 1.0 - p11, a12 = z ? p12 : -p12;
  const Complex a21 = z ? p21 : -p21, a22 = z ? p22 - 1.0 : 1.0 - p22;
  const Complex b11 = p11 + 1.0, b12 = p12, b21 = p21, b22 = p22 + 1.0;
  const Complex det = b11 * b22 - b12 * b21;
  if (std::abs(det) == 0) return false;
  // B^-1, then S = A B^-1.
  const Complex i11 = b22 / det, i12 = -b12 / det, i21 = -b21 / det, i22 = b11 / det;
  m = {a11 * i11 + a12 * i21, a21 * i11 + a22 * i21, a11 * i12 + a12 * i22, a21 * i12 + a22 * i22};
  return true;
}

class Reader {
 public:
  explicit Reader(int ports) : ports_(ports) {}

  TouchstoneRead read(std::string_view text) {
    if (ports_ != 1 && ports_ != 2) return fail(0, "only one- and two-port files are read");
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      ++number;
      if (!readLine(number, line)) return result_;
      if (end == text.size()) break;
      start = end + 1;
    }
    if (version_ == 2 && !ended_) return fail(0, "no [End]");
    if (data_.rows.empty()) return fail(0, "no data");
    if (expectedFrequencies_ && static_cast<size_t>(*expectedFrequencies_) != data_.rows.size())
      return fail(endLine_, cat({"[Number of Frequencies] is ", std::to_string(*expectedFrequencies_),
                                 ", the data has ", std::to_string(data_.rows.size())}));
    data_.ports = ports_;
    result_.data = std::move(data_);
    return result_;
  }

 private:
  TouchstoneRead fail(int line, std::string reason) {
    result_.data.reset();
    result_.error = {line, std::move(reason)};
    return result_;
  }
  bool refuse(int line, std::string reason) {
    fail(line, std::move(reason));
    return false;
  }

  bool readLine(int number, std::string_view raw) {
    std::string_view line = raw;
    if (size_t bang = line.find('!'); bang != std::string_view::npos) line = line.substr(0, bang);
    line = trim(line);
    if (line.empty()) return true;
    const bool first = !seenAnything_;
    seenAnything_ = true;
    if (ended_) return refuse(number, "text after [End]");
    if (line[0] == '[') {
      size_t close = line.find(']');
      if (close == std::string_view::npos) return refuse(number, "keyword without ']'");
      std::string keyword = lower(line.substr(1, close - 1));
      std::string_view rest = trim(line.substr(close + 1));
      if (first && keyword == "version") {
        if (rest != "2.0") return refuse(number, "only version 2.0 is read");
        version_ = 2;
        return true;
      }
      if (version_ != 2) return refuse(number, "a keyword in a version 1 file");
      return readKeyword(number, keyword, rest);
    }
    if (line[0] == '#') return readOption(number, line.substr(1));
    if (noise_) return true;
    if (version_ == 2 && !inData_) return refuse(number, "data before [Network Data]");
    return readData(number, line);
  }

  bool readKeyword(int number, const std::string& keyword, std::string_view rest) {
    if (inData_ && keyword != "end" && keyword != "noise data")
      return refuse(number, cat({"[", keyword, "] inside the data"}));
    if (keyword == "number of ports") {
      std::optional<double> n = parsePlainNumber(rest);
      if (!n || (*n != 1 && *n != 2)) return refuse(number, "[Number of Ports] must be 1 or 2");
      if (static_cast<int>(*n) != ports_)
        return refuse(number, cat({"a ", std::to_string(static_cast<int>(*n)), "-port file where ",
                                   std::to_string(ports_), " ports are read"}));
      portsGiven_ = true;
      return true;
    }
    if (keyword == "two-port data order") {
      std::string order = lower(rest);
      if (order == "12_21")
        order2112_ = false;
      else if (order == "21_12")
        order2112_ = true;
      else
        return refuse(number, "[Two-Port Data Order] must be 12_21 or 21_12");
      orderGiven_ = true;
      return true;
    }
    if (keyword == "number of frequencies") {
      std::optional<double> n = parsePlainNumber(rest);
      if (!n || *n < 1 || *n != std::floor(*n) || *n > 1e9)
        return refuse(number, "[Number of Frequencies] must be a positive whole number");
      expectedFrequencies_ = static_cast<long>(*n);
      return true;
    }
    if (keyword == "reference") {
      std::vector<std::string_view> values = tokens(rest);
      if (values.empty()) return refuse(number, "[Reference] needs its values on the same line");
      std::optional<double> z0;
      for (std::string_view v : values) {
        std::optional<double> r = parsePlainNumber(v);
        if (!r || !(*r > 0)) return refuse(number, "a reference must be a positive number");
        if (z0 && *r != *z0) return refuse(number, "different references per port are not read");
        z0 = r;
      }
      if (values.size() != static_cast<size_t>(ports_)) return refuse(number, "[Reference] needs one value per port");
      data_.z0 = *z0;
      return true;
    }
    if (keyword == "matrix format") {
      if (lower(rest) != "full") return refuse(number, "only [Matrix Format] Full is read");
      return true;
    }
    if (keyword == "network data") {
      if (!portsGiven_) return refuse(number, "[Number of Ports] missing");
      if (!expectedFrequencies_) return refuse(number, "[Number of Frequencies] missing");
      if (ports_ == 2 && !orderGiven_) return refuse(number, "[Two-Port Data Order] missing");
      inData_ = true;
      return true;
    }
    if (keyword == "noise data") {
      if (!inData_) return refuse(number, "[Noise Data] before [Network Data]");
      noise_ = true;
      return true;
    }
    if (keyword == "end") {
      if (!inData_) return refuse(number, "[End] without [Network Data]");
      inData_ = false;
      ended_ = true;
      endLine_ = number;
      return true;
    }
    return refuse(number, cat({"[", keyword, "] is not read"}));
  }

  bool readOption(int number, std::string_view rest) {
    if (optionSeen_) {
      if (version_ == 2) return refuse(number, "a second option line");
      return true;  // version 1: only the first counts
    }
    if (!data_.rows.empty()) return refuse(number, "the option line after the data");
    optionSeen_ = true;
    std::vector<std::string_view> items = tokens(rest);
    for (size_t i = 0; i < items.size(); ++i) {
      std::string item = lower(items[i]);
      if (item == "hz")
        unit_ = 1;
      else if (item == "khz")
        unit_ = 1e3;
      else if (item == "mhz")
        unit_ = 1e6;
      else if (item == "ghz")
        unit_ = 1e9;
      else if (item == "s")
        parameter_ = Parameter::S;
      else if (item == "z")
        parameter_ = Parameter::Z;
      else if (item == "y")
        parameter_ = Parameter::Y;
      else if (item == "h" || item == "g")
        return refuse(number, "H and G parameters are not read");
      else if (item == "ma")
        format_ = Format::MA;
      else if (item == "db")
        format_ = Format::DB;
      else if (item == "ri")
        format_ = Format::RI;
      else if (item == "r") {
        std::optional<double> r = i + 1 < items.size() ? parsePlainNumber(items[i + 1]) : std::nullopt;
        if (!r || !(*r > 0)) return refuse(number, "R needs a positive resistance after it");
        data_.z0 = *r;
        ++i;
      } else {
        return refuse(number, cat({"unknown option '", items[i], "'"}));
      }
    }
    return true;
  }

  bool readData(int number, std::string_view line) {
    std::vector<std::string_view> items = tokens(line);
    if (items.empty()) return refuse(number, "no numbers");
    std::vector<double> values;
    for (std::string_view item : items) {
      std::optional<double> v = parsePlainNumber(item);
      if (!v) return refuse(number, cat({"'", item, "' is not a number"}));
      values.push_back(*v);
    }
    const size_t wanted = ports_ == 1 ? 3 : 9;
    const double f = values[0] * unit_;
    // A two-port's noise parameters follow its data, starting at a lower
    // frequency, five numbers a line.
    if (ports_ == 2 && version_ == 1 && values.size() == 5 && !data_.rows.empty() &&
        f <= data_.rows.back().frequencyHz) {
      noise_ = true;
      return true;
    }
    if (values.size() != wanted)
      return refuse(number,
                    cat({std::to_string(wanted), " numbers expected, ", std::to_string(values.size()), " found"}));
    if (!std::isfinite(f) || f < 0) return refuse(number, "a frequency must not be negative");
    if (!data_.rows.empty() && f <= data_.rows.back().frequencyHz)
      return refuse(number, "the frequency does not increase");
    TouchstoneRow row{f, {}};
    for (size_t k = 1; k + 1 < values.size(); k += 2) row.s.push_back(fromPair(values[k], values[k + 1], format_));
    if (ports_ == 2 && order2112_) std::swap(row.s[1], row.s[2]);
    // Version 2.0 gives Z and Y in ohms and siemens; 1.x normalised.
    if (version_ == 2 && parameter_ != Parameter::S)
      for (Complex& v : row.s) v = parameter_ == Parameter::Z ? v / data_.z0 : v * data_.z0;
    if (!toScattering(row.s, parameter_)) return refuse(number, "these values have no S-parameters");
    data_.rows.push_back(std::move(row));
    return true;
  }

  int ports_;
  int version_ = 1;
  bool seenAnything_ = false;
  bool optionSeen_ = false;
  bool portsGiven_ = false;
  bool orderGiven_ = false;
  bool order2112_ = false;
  bool inData_ = false;
  bool noise_ = false;
  bool ended_ = false;
  int endLine_ = 0;
  std::optional<long> expectedFrequencies_;
  double unit_ = 1e9;
  Parameter parameter_ = Parameter::S;
  Format format_ = Format::MA;
  TouchstoneData data_;
  TouchstoneRead result_;
};

void header(std::string& out, std::string_view design, std::string_view columns, double z0) {
  size_t start = 0;
  while (start <= design.size()) {
    size_t end = design.find('\n', start);
    if (end == std::string_view::npos) end = design.size();
    out += "! ";
    out += trim(design.substr(start, end - start));
    out += '\n';
    if (end == design.size()) break;
    start = end + 1;
  }
  out += "! ";
  out += columns;
  out += "\n# Hz S RI R ";
  out += writePlainNumber(z0);
  out += '\n';
}

void put(std::string& out, Complex v) {
  out += ' ';
  out += writePlainNumber(v.real());
  out += ' ';
  out += writePlainNumber(v.imag());
}

}  // namespace

TouchstoneRead readTouchstone(std::string_view text, int ports) { return Reader(ports).read(text); }

LoadAt loadImpedanceAt(const TouchstoneData& data, double frequencyHz) {
  LoadAt r;
  if (data.ports != 1 || data.rows.empty()) {
    r.error = "not a one-port";
    return r;
  }
  const auto& rows = data.rows;
  if (!(frequencyHz >= rows.front().frequencyHz && frequencyHz <= rows.back().frequencyHz)) {
    r.error =
        cat({writePlainNumber(frequencyHz), " Hz is outside the file's ", writePlainNumber(rows.front().frequencyHz),
             " to ", writePlainNumber(rows.back().frequencyHz), " Hz"});
    return r;
  }
  auto above = std::lower_bound(rows.begin(), rows.end(), frequencyHz,
                                [](const TouchstoneRow& row, double f) { return row.frequencyHz < f; });
  Complex s = above->s[0];
  if (above->frequencyHz != frequencyHz) {
    const TouchstoneRow& below = *(above - 1);
    const double t = (frequencyHz - below.frequencyHz) / (above->frequencyHz - below.frequencyHz);
    s = below.s[0] + t * (above->s[0] - below.s[0]);
  }
  if (std::abs(1.0 - s) == 0) {
    r.error = cat({"an open at ", writePlainNumber(frequencyHz), " Hz"});
    return r;
  }
  r.Z = data.z0 * (1.0 + s) / (1.0 - s);
  return r;
}

std::string writeS1p(std::string_view design, double z0, std::span<const OnePortRow> rows) {
  std::string out;
  header(out, design, "Hz  S11 (real, imaginary)", z0);
  for (const OnePortRow& row : rows) {
    out += writePlainNumber(row.frequencyHz);
    put(out, row.s11);
    out += '\n';
  }
  return out;
}

std::string writeS2p(std::string_view design, double z0, std::span<const TwoPortRow> rows) {
  std::string out;
  header(out, design, "Hz  S11 S21 S12 S22 (each real, imaginary)", z0);
  for (const TwoPortRow& row : rows) {
    out += writePlainNumber(row.frequencyHz);
    for (Complex v : {row.s11, row.s21, row.s12, row.s22}) put(out, v);
    out += '\n';
  }
  return out;
}

}  // namespace analysis
