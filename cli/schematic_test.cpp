// --format schematic-svg through the command line in process: a well-formed
// document, every part of the design's network with the design's own value,
// the same bytes every time, and the designs and commands that have none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/schematic_svg.hpp"
#include "cli/cli.hpp"
#include "cli/testing/run_command_line.hpp"

namespace {

using cli::testing::Result;
using cli::testing::rfcalc;

// Well-formed enough for a browser's XML parser: every element closed in
// order, attributes quoted, no bare '&' or '<' in text.
std::string xmlFault(const std::string& s) {
  std::vector<std::string> open;
  size_t i = 0;
  if (s.rfind("<?xml", 0) == 0) i = s.find("?>") + 2;
  while (i < s.size()) {
    if (s[i] == '&') {
      static const std::regex entity("&(amp|lt|gt|quot|apos);");
      if (!std::regex_search(s.begin() + static_cast<long>(i), s.end(), entity, std::regex_constants::match_continuous))
        return "a bare & at " + std::to_string(i);
      ++i;
      continue;
    }
    if (s[i] != '<') {
      ++i;
      continue;
    }
    const size_t end = s.find('>', i);
    if (end == std::string::npos) return "an unclosed tag at " + std::to_string(i);
    std::string tag = s.substr(i + 1, end - i - 1);
    if (tag.find('<') != std::string::npos) return "a '<' inside a tag at " + std::to_string(i);
    if (std::count(tag.begin(), tag.end(), '"') % 2) return "an unbalanced quote in <" + tag + ">";
    if (tag[0] == '/') {
      if (open.empty() || open.back() != tag.substr(1)) return "</" + tag.substr(1) + "> closes nothing open";
      open.pop_back();
    } else if (tag.back() != '/') {
      open.push_back(tag.substr(0, tag.find_first_of(" \n")));
    }
    i = end + 1;
  }
  if (!open.empty()) return "<" + open.back() + "> never closed";
  return "";
}

struct Part {
  std::string name, kind, unit;
  double value;
};

std::vector<Part> partsOf(const std::string& svg) {
  static const std::regex part(
      "<g class=\"part\" data-name=\"([^\"]*)\" data-kind=\"([^\"]*)\" data-value=\"([^\"]*)\" "
      "data-unit=\"([^\"]*)\">");
  std::vector<Part> parts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), part); it != std::sregex_iterator(); ++it)
    parts.push_back({(*it)[1], (*it)[2], (*it)[4], std::strtod((*it)[3].str().c_str(), nullptr)});
  return parts;
}

// The json line's numbers and units by lower-case name, inputs and results.
struct Values {
  std::map<std::string, double> value;
  std::map<std::string, std::string> unit;
};

Values jsonValues(const std::string& json) {
  Values v;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  static const std::regex number("\"([A-Za-z0-9_]+)\":(-?[0-9.eE+-]+)");
  static const std::regex unit("\"([A-Za-z0-9_]+)\":\"([A-Za-z]+)\"");
  const std::string units = json.substr(json.find("\"units\""));
  for (auto it = std::sregex_iterator(json.begin(), json.end(), number); it != std::sregex_iterator(); ++it)
    v.value.emplace(lower((*it)[1]), std::strtod((*it)[2].str().c_str(), nullptr));
  for (auto it = std::sregex_iterator(units.begin(), units.end(), unit); it != std::sregex_iterator(); ++it)
    v.unit.emplace(lower((*it)[1]), (*it)[2]);
  return v;
}

double si(double value, const std::string& unit) {
  const std::map<std::string, double> scale{{"pF", 1e-12}, {"nF", 1e-9}, {"nH", 1e-9}, {"uH", 1e-6}};
  return value * scale.at(unit);
}

double inUnit(double value, const std::string& from, const std::string& to) { return si(value, from) / si(1, to); }

struct Case {
  std::string command;
  std::vector<std::string> parts;  // in ladder order
  std::vector<std::string> ends;   // source and load labels
};

const Case kCases[] = {
    {"pinet --rs 2000 --rl 50 --q 12 --freq 7", {"C1", "L1", "C2"}, {"Rs", "2000 ohm", "RL", "50 ohm"}},
    {"picell pi --rs 2000 --rl 50 --q 12 --freq 7", {"C1", "L1", "C2"}, {"Rs", "RL"}},
    {"picell pil --rs 2000 --q 12 --freq 7", {"C1", "L1", "C2", "L2"}, {"Rs", "RL"}},
    {"pimatch --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100", {"CS", "C1", "L", "C2"}, {"Ra", "12.5 ohm"}},
    {"vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5",
     {"C1", "C2", "L1", "COUT", "L3", "L4", "C3", "C4"},
     {"Input network", "Output network", "Rul", "Rb", "Rc", "7.2 ohm", "Riz"}},
};

TEST(SchematicSvg, EveryPartWithTheDesignsOwnValue) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    const Result r = rfcalc(c.command + " --format schematic-svg");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(xmlFault(r.out), "");
    const Values json = jsonValues(rfcalc(c.command + " --format json").out);
    const std::vector<Part> parts = partsOf(r.out);
    std::vector<std::string> names;
    for (const Part& p : parts) {
      names.push_back(p.name);
      std::string key = p.name;
      for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      ASSERT_TRUE(json.value.count(key) && json.unit.count(key)) << p.name << " is not among the design's values";
      const double want = inUnit(json.value.at(key), json.unit.at(key), p.unit);
      EXPECT_NEAR(p.value, want, 1e-9 * std::fabs(want)) << p.name;
      // The label: the value's four figures and its unit.
      const auto kind = p.unit == "pF" ? analysis::SchematicPart::ShuntC : analysis::SchematicPart::ShuntL;
      const std::string label = analysis::partValueText(kind, si(want, p.unit));
      EXPECT_NE(r.out.find(">" + label + "<"), std::string::npos) << label;
      EXPECT_NE(r.out.find(">" + p.name + "<"), std::string::npos) << p.name;
    }
    EXPECT_EQ(names, c.parts);
    for (const std::string& label : c.ends) EXPECT_NE(r.out.find(">" + label + "<"), std::string::npos) << label;
    EXPECT_EQ(rfcalc(c.command + " --format schematic-svg").out, r.out) << "not the same bytes twice";
  }
}

TEST(SchematicSvg, DesignsAndCommandsWithoutANetwork) {
  struct Refusal {
    std::string command;
    int code;
    std::string err;
  };
  const Refusal refusals[] = {
      {"pinet --rs 500 --rl 200 --q 1 --freq 7", 1, "rfcalc pinet: no solution: "},
      {"pinet --rs 0 --q 12 --freq 7", 2, "rfcalc pinet: --rs 0: out of range"},
      {"qelvo --freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 6", 2, "has no network to draw"},
      {"tormelix wire --diameter 10 --length 1", 2, "has no network to draw"},
      {"pinet --rs 2000 --q 12 --freq 7 --band 6:8:0.5", 2, "the network of one design"},
      {"pinet --rs 2000 --q 12 --sweep freq=3:7:1", 2, "the network of one design"},
  };
  for (const Refusal& f : refusals) {
    SCOPED_TRACE(f.command);
    const Result r = rfcalc(f.command + " --format schematic-svg");
    EXPECT_EQ(r.code, f.code);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(f.err), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  }
}

TEST(SchematicSvg, NamesAreEscapedAndUnitsChosenByValue) {
  analysis::SchematicNetwork net;
  net.title = "a <b> & c";
  net.sourceOhms = 50;
  net.loadOhms = 12.5;
  net.parts = {{analysis::SchematicPart::SeriesL, "L<1>", 0.5e-6},
               {analysis::SchematicPart::ShuntL, "L2", 2.4745e-6},
               {analysis::SchematicPart::SeriesC, "C&1", 150.25e-12}};
  const std::string svg = analysis::schematicSvg("t & \"u\"", {net});
  EXPECT_EQ(xmlFault(svg), "");
  EXPECT_NE(svg.find("a &lt;b&gt; &amp; c"), std::string::npos);
  EXPECT_NE(svg.find("data-name=\"L&lt;1&gt;\""), std::string::npos);
  EXPECT_NE(svg.find(">500.0 nH<"), std::string::npos);
  EXPECT_NE(svg.find(">2.475 uH<"), std::string::npos);
  EXPECT_NE(svg.find(">150.3 pF<"), std::string::npos);
  EXPECT_NE(svg.find(">12.5 ohm<"), std::string::npos);
}

}  // namespace
