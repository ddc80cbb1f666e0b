#include "cli/cli.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/format.hpp"
#include "cli/testing/run_command_line.hpp"
#include "programs/registry.hpp"

namespace {

using cli::testing::Result;
using cli::testing::rfcalc;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

// Every expected line appears in the output, in this order.
::testing::AssertionResult hasLinesInOrder(const std::string& out, const std::vector<std::string>& expected) {
  std::vector<std::string> got = lines(out);
  size_t at = 0;
  for (const std::string& e : expected) {
    while (at < got.size() && got[at] != e) ++at;
    if (at == got.size()) return ::testing::AssertionFailure() << "missing line \"" << e << "\" in:\n" << out;
    ++at;
  }
  return ::testing::AssertionSuccess();
}

std::string golden(const std::string& program, const std::string& stem = "worked_example") {
  std::ifstream f(std::string(SOURCE_DIR) + "/" + program + "/" + stem + ".screen");
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The result rows of a program's reviewed worked-example screen (the pipe
// test's), blanks at the ends of rows dropped.
std::vector<std::string> goldenRows(const std::string& program, const std::string& pattern) {
  std::vector<std::string> rows;
  const std::regex re(pattern);
  for (std::string l : lines(golden(program))) {
    l.erase(l.find_last_not_of(' ') + 1);
    if (std::regex_search(l, re)) rows.push_back(l);
  }
  return rows;
}

struct WorkedExample {
  const char* program;
  const char* args;
  const char* rows;  // which rows of the golden screen are results
};

void PrintTo(const WorkedExample& w, std::ostream* os) { *os << w.program; }

// The worked design of each program's pipe test, on the command line.
const WorkedExample kWorked[] = {
    {"qelvo", "qelvo --freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 6",
     "^(REFLEKTOR|DIPOL|DIREKTOR)"},
    {"tormelix", "tormelix wire --diameter 1 --length 100", "^INDUCTANCE IN"},
    {"pimatch", "pimatch sweep --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 --start 3 --step .5 --steps 20 --qu 200",
     "^ +[0-9]|f \\[MHz\\]"},
    {"coilhelix", "coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20",
     "Turns Numb|Wire Diam|Coil Qu"},
    {"picell", "picell pil --rs 2000 --rl 50 --q 12 --freq 7", "C1 ="},
    {"pinet", "pinet --rs 2000 --rl 50 --q 12 --freq 7", "For source|load   resistance|^ +loaded Q =|C1 ="},
    {"vhfamp", "vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5", "^[CL][0-9] = "},
};

class ScreenFormat : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(ScreenFormat, PrintsTheDigitsOfTheGoldenScreen) {
  const WorkedExample& w = GetParam();
  std::vector<std::string> rows = goldenRows(w.program, w.rows);
  ASSERT_FALSE(rows.empty());
  Result r = rfcalc(std::string(w.args) + " --format screen");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(hasLinesInOrder(r.out, rows));
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ScreenFormat, ::testing::ValuesIn(kWorked));

// qelvo's screen lines in English: those of its English summary page, by
// --lang or by the screen language the environment chose; --lang wins.
TEST(ScreenFormat, QelvoInTheLanguageAsked) {
  std::vector<std::string> english;
  for (std::string l : lines(golden("qelvo", "worked_example.en"))) {
    l.erase(l.find_last_not_of(' ') + 1);
    if (!l.empty() && l != "Press any key to continue") english.push_back(l);
  }
  ASSERT_EQ(english.front(), "QELVO LONG YAGI ANTENNA");
  const std::string design = std::string(kWorked[0].args) + " --format screen";
  for (const Result& r : {rfcalc(design + " --lang en"), rfcalc(design, "", console::Language::English),
                          rfcalc(design + " --lang=en", "", console::Language::Serbian)}) {
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(hasLinesInOrder(r.out, english));
    EXPECT_NE(r.out.find("DIRECTOR  14"), std::string::npos);
  }
  Result serbian = rfcalc(design + " --lang sr", "", console::Language::English);
  EXPECT_EQ(lines(serbian.out).front(), "LONG YAGI ANTENA PO QELVO");
  // The other formats are English whatever the language.
  EXPECT_EQ(rfcalc(std::string(kWorked[0].args) + " --lang sr").out, rfcalc(kWorked[0].args).out);
  Result wrong = rfcalc(design + " --lang de");
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.err, "rfcalc: --lang de: allowed: en, sr\n");
}

TEST(TextFormat, EveryValueWithItsUnitAndAllItsDigits) {
  Result r = rfcalc("pinet --rs 2k --q 12 --freq 7MHz");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "rs = 2000 ohm\nrl = 50 ohm\nq = 12\nfreq = 7 MHz\n"
            "C1 = 120.938050907 pF\nC2 = 619.218869733 pF\nL1 = 4.77937383104 uH\n");
  // Single-precision programs give the digits of their floats.
  EXPECT_TRUE(hasLinesInOrder(rfcalc("tormelix wire --diameter 1 --length 100").out, {"L = 104.82908 nH"}));
}

TEST(TextFormat, WarningsOfTheDialogueFollowTheResults) {
  Result r = rfcalc("pinet --rs 1000 --rl 50 --q 4.36 --freq 3.5");
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(
      hasLinesInOrder(r.out, {"C2 = 0.998846559304 pF", "warning: L-network: Q*Q + 1 lies within 0.01 of Rs/RL"}));
}

// A broadband network that is matched only near F0 says so, by the network's
// own analysis at the band edges; one that holds its band does not.
TEST(TextFormat, PimatchSaysWhatItDoesAtTheBandEdges) {
  Result narrow = rfcalc("pimatch --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100");
  EXPECT_EQ(narrow.code, 0);
  EXPECT_TRUE(hasLinesInOrder(narrow.out, {"vswr_f1 = 3.66691760725", "vswr_f2 = 32.310398686",
                                           "warning: matched at F0 = 5.12 MHz only: VSWR 3.67 at 3.5 MHz and 32.3 "
                                           "at 7.5 MHz"}));
  Result wide = rfcalc("pimatch --ra 50 --rl 25 --f1 7 --f2 7.3 --cs 1");
  EXPECT_EQ(wide.code, 0);
  EXPECT_EQ(wide.out.find("warning"), std::string::npos) << wide.out;
}

TEST(JsonFormat, OneObjectWithInputsResultsUnitsAndWarnings) {
  Result r = rfcalc("vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5 --format json");
  EXPECT_EQ(r.code, 0);
  ASSERT_EQ(lines(r.out).size(), 1u);
  EXPECT_NE(r.out.find("{\"program\":\"vhfamp\",\"inputs\":{\"rul\":50,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"solved\":true,\"results\":{\"C1\":17.47542086962,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"units\":{\"rul\":\"ohm\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"warnings\":[]}"), std::string::npos) << r.out;
}

TEST(CsvFormat, HeaderThenOneRowPerDesignOrSweepRow) {
  Result r = rfcalc("pinet --rs 2000 --q 12 --sweep freq=7:14:7 --format csv");
  EXPECT_EQ(r.code, 0);
  std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "rs[ohm],rl[ohm],q,freq[MHz],C1[pF],C2[pF],L1[uH],solved,warnings");
  EXPECT_EQ(rows[1].rfind("2000,50,12,7,120.938050907,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind("2000,50,12,14,60.4690254", 0), 0u) << rows[2];

  Result sweep = rfcalc(
      "pimatch sweep --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 --start 4.5 --step .5 --steps 2 "
      "--qu 200 --format csv");
  rows = lines(sweep.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[0].find("f[MHz],VSWR,delay,loss[dB],solved"), std::string::npos);
  // Row 1 is at start + step, in the 6-byte sum of the dialogue.
  EXPECT_NE(rows[1].find(",5,1.175659806175,4.03316790585,0.0875802410757,yes,"), std::string::npos) << rows[1];
}

struct Refusal {
  const char* args;
  const char* message;
};

// What the dialogues refuse is an error naming option, value and range;
// nothing reaches standard output.
// The sweep's own decimals, where the 6-byte accumulation is all that differs;
// a row that is not on the sweep's grid keeps its own digits.
TEST(CsvFormat, SweepFrequenciesAreTheSweepsDecimals) {
  const std::string sweep = "pimatch sweep --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100 --qu 200 --format csv ";
  auto column = [](const std::string& out) {
    std::vector<std::string> f;
    size_t at = 0;
    for (const std::string& l : lines(out)) {
      std::vector<std::string> cells;
      std::istringstream row(l);
      for (std::string c; std::getline(row, c, ',');) cells.push_back(c);
      if (f.empty()) at = static_cast<size_t>(std::find(cells.begin(), cells.end(), "f[MHz]") - cells.begin());
      f.push_back(cells.at(at));
    }
    return f;
  };
  EXPECT_EQ(column(rfcalc(sweep + "--start 3 --step .1 --steps 9").out),
            (std::vector<std::string>{"f[MHz]", "3.1", "3.2", "3.3", "3.4", "3.5", "3.6", "3.7", "3.8", "3.9"}));
  EXPECT_EQ(column(rfcalc(sweep + "--start 3 --step .001 --steps 30000").out).back(), "33");
  EXPECT_EQ(column(rfcalc(sweep + "--start 1e-7 --step 3e-7 --steps 2").out),
            (std::vector<std::string>{"f[MHz]", "4e-07", "7e-07"}));
}

TEST(Refusals, NameTheOptionTheValueAndTheRange) {
  const Refusal cases[] = {
      {"pinet --rs 0 --q 12 --freq 7", "--rs 0: out of range; allowed: above 0"},
      {"pinet --rs 2000 --rl -50 --q 12 --freq 7", "--rl -50: out of range; allowed: above 0"},
      {"pinet --rs 2000 --q 12", "--freq: required (frequency of operation, above 0)"},
      {"pinet --rs 2x --q 12 --freq 7", "--rs 2x: unknown unit \"x\" (expected ohm)"},
      {"pinet --rs 2000 --q 12 --freq 7mhz", "--freq 7mhz: unknown unit \"mhz\" (expected MHz)"},
      {"pinet --rs 1e40 --q 12 --freq 7", "--rs 1e40: beyond the number range"},
      {"qelvo --freq 144 --elements 41 --boom 20 --type 1 --dipole 10 --element 6",
       "--elements 41: out of range; allowed: 9 to 40"},
      {"qelvo --freq 144 --elements 16 --boom 208.19 --type 1 --dipole 10 --element 6",
       "--boom 208.19: the boom is too thick for the frequency; allowed: 0 to a tenth of the wavelength, 208.19 mm "
       "here"},
      {"qelvo --freq 144 --elements 16 --boom 20 --type 4 --dipole 10 --element 6",
       "--type 4: not one of the choices; allowed: 1|2|3"},
      {"qelvo --freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 70",
       "--element 70: farther than 20 mm"},
      {"qelvo --freq 0 --elements 16 --boom 20 --type 1 --dipole 10 --element 6", "--freq 0: out of range"},
      {"picell pil --rs 50 --rl 200 --q 12 --freq 7",
       "--rs 50: source resistance lower than load resistance, no PI-L cell"},
      {"picell pil --rs 2000 --rl 50 --ri 3000 --q 12 --freq 7",
       "--ri 3000: choose another value of intermediate resistance; allowed: from RL to Rs"},
      {"pimatch sweep --ra 50 --f1 3.5 --f2 7.5 --cs 100 --start 3 --step .5 --steps 0 --qu 200",
       "--steps 0: out of range; allowed: 1 to 32767"},
      {"coilhelix coil --freq 100 --inductance 1e13 --diameter 10 --length 20",
       "--inductance 1e13: out of range; allowed: above 0 to 1e12"},
      {"coilhelix coil --freq 100 --inductance 0 --diameter 10 --length 20", "--inductance 0: must be above 0"},
      {"tormelix wire --diameter 1", "give either --length (analysis) or --inductance (synthesis)"},
      {"tormelix strap --thickness 1 --width 0 --length 10", "--width 0: out of range; allowed: above 0"},
      {"coilhelix helix --freq 144 --inductance 100 --diameter 20 --length 30 --shield oval",
       "--shield oval: not one of the choices; allowed: round|square"},
  };
  for (const Refusal& c : cases) {
    Result r = rfcalc(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST(Usage, UnknownNamesAndMisplacedWordsAreUsageErrors) {
  for (const char* args : {"nosuch --q 1", "pinet --nosuch 1", "tormelix --diameter 1", "pinet --rs",
                           "picell pix --rs 1", "pinet --rs 1 --rs 2", "pinet --rs 1 --q 1 --freq 1 --format xml",
                           "pinet --rs 1 --q 1 --sweep freq=1:0:1", "pinet --rs 1 --q 1 --sweep type=1:2:1"}) {
    Result r = rfcalc(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err, "") << args;
  }
}

// No solution, or a component that cannot be built: exit 1 and said so,
// never a plain result.
TEST(NoSolution, IsReportedWithExitOne) {
  const Refusal cases[] = {
      {"pinet --rs 1000 --rl 50 --q 4.3 --freq 3.5", "no solution: C2 would be negative"},
      {"pinet --rs 500 --rl 200 --q 1 --freq 7", "no solution: C2 would be negative"},
      {"tormelix wire --diameter 10 --length 1", "no solution: the length is too short"},
      {"tormelix strap --thickness 99999 --width 10 --inductance 100", "no solution: the wanted inductance"},
      {"tormelix line --z0 50 --freq 100 --wavelengths 0.3", "no solution: the line section gives no inductance"},
      {"pinet --rs 50 --rl 1000 --q 4 --freq 3.5", "no solution: no Pi network exists"},
      {"picell pil --rs 2000 --rl 50 --ri 50 --q 12 --freq 7", "no solution: no Pi-L cell exists"},
      {"pimatch --ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 5000", "no solution: the stray capacitance is larger"},
      {"vhfamp --rul 50 --rb 5 --riz 5 --vcc 12 --po 10 --freq 144 --cout 30 --q 5",
       "no solution: Riz must be above Rc"},
      {"vhfamp --rul 5 --rb 50 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 1",
       "no solution: C2 would be negative"},
      {"vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 1",
       "no solution: Rb*(Q*Q+1)/Rul must be at least 1"},
      {"coilhelix helix --freq 144 --inductance 100 --diameter 20 --length 10",
       "no solution: the shield's inner length"},
      {"tormelix wire --diameter 1 --length 1e37", "no solution: values out of range, no result"},
  };
  for (const Refusal& c : cases) {
    Result r = rfcalc(c.args);
    EXPECT_EQ(r.code, 1) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out << r.err;
    for (const char* bad : {"nan", "inf", "C1 = ", "L = "}) EXPECT_EQ(r.out.find(bad), std::string::npos) << c.args;
  }
  Result json = rfcalc("pinet --rs 1000 --rl 50 --q 4.3 --freq 3.5 --format json");
  EXPECT_NE(json.out.find("\"solved\":false,\"failure\":"), std::string::npos);
  EXPECT_NE(json.out.find("\"results\":{}"), std::string::npos);
}

TEST(Batch, OneResultPerRowAndBadRowsByLineNumber) {
  const std::string csv =
      "rs,q,freq\n"
      "2000,12,7\n"
      "\n"
      "2000,0,7\n"
      "1000,4.3,3.5\n"
      "\"2k\",12,14\n";
  Result r = rfcalc("pinet --rl 50 --batch - --format csv", csv);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "stdin:4: rfcalc pinet: --q 0: out of range; allowed: above 0\n");
  std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), 4u) << r.out;
  EXPECT_EQ(rows[1].rfind("2000,50,12,7,120.938", 0), 0u);
  EXPECT_NE(rows[2].find(",no,"), std::string::npos);
  EXPECT_EQ(rows[3].rfind("2000,50,12,14,", 0), 0u);

  Result header = rfcalc("pinet --batch -", "rs,nosuch\n1,2\n");
  EXPECT_EQ(header.code, 2);
  EXPECT_NE(header.err.find("stdin:1: \"nosuch\" is not an option"), std::string::npos);
}

TEST(Sweep, RepeatsTheDesignOverOneInputWithItsUnits) {
  Result r = rfcalc("pinet --rs 2000 --q 12 --sweep freq=1.8MHz:2MHz:100kHz --format csv");
  std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), 4u) << r.out << r.err;
  EXPECT_EQ(rows[1].rfind("2000,50,12,1.8,", 0), 0u);
  EXPECT_EQ(rows[2].rfind("2000,50,12,1.9,", 0), 0u);
  EXPECT_EQ(rows[3].rfind("2000,50,12,2,", 0), 0u);
}

TEST(Help, ListsOptionsWithUnitsRangesAndDefaults) {
  Result r = rfcalc("pinet --help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("  --rl ohm              load resistance; above 0; default 50"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  --freq MHz            frequency of operation; above 0; required"), std::string::npos);
  // Every registered program, each with its command line.
  Result all = rfcalc("--help");
  for (const programs::Program& p : programs::kPrograms) {
    EXPECT_NE(all.out.find("  " + std::string(p.name)), std::string::npos) << p.name;
    EXPECT_EQ(rfcalc(std::string(p.name) + " --help").code, 0) << p.name;
  }
  EXPECT_EQ(rfcalc("--version").out.rfind("rfcalc ", 0), 0u);
  // A program with several commands names them all.
  Result t = rfcalc("tormelix --help");
  for (const char* cmd : {"tormelix wire:", "tormelix strap:", "tormelix coil:", "tormelix line:"})
    EXPECT_NE(t.out.find(cmd), std::string::npos) << cmd;
}

TEST(Exports, TheDesignsOwnValuesForTheSimulators) {
  Result spice = rfcalc("pinet --rs 2000 --q 12 --freq 7 --format spice");
  EXPECT_EQ(spice.code, 0) << spice.err;
  EXPECT_NE(spice.out.find("C1 in 0 1.20938050907042e-10"), std::string::npos) << spice.out;
  Result nec = rfcalc("qelvo --freq 144 --elements 9 --boom 20 --type 1 --dipole 10 --element 6 --format nec");
  EXPECT_EQ(nec.code, 0) << nec.err;
  EXPECT_EQ(nec.out.rfind("CM ", 0), 0u);
  EXPECT_NE(nec.out.find("\nEN"), std::string::npos);
  // A design without a solution has nothing to export.
  Result none = rfcalc("pinet --rs 1000 --rl 50 --q 4.3 --freq 3.5 --format spice");
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("no solution"), std::string::npos);
  for (const char* args :
       {"tormelix wire --diameter 1 --length 100 --format spice", "pinet --rs 2000 --q 12 --freq 7 --format nec",
        "coilhelix coil --freq 1 --inductance 1 "
        "--diameter 1 --length 1 --simulate"}) {
    Result r = rfcalc(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(r.out, "") << args;
  }
}

TEST(Simulate, WithoutTheSimulatorOneLineNamesThePackage) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  Result r = rfcalc("pinet --rs 2000 --q 12 --freq 7 --simulate");
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("C1 = 120.938050907 pF"), std::string::npos);
  EXPECT_EQ(r.err, "rfcalc pinet: ngspice is not installed (not found on PATH): install the Debian package ngspice\n");
}

TEST(Simulate, FiguresFollowTheDesignsOwn) {
  if (system("command -v ngspice >/dev/null 2>&1") != 0) GTEST_SKIP() << "ngspice is not installed";
  Result r = rfcalc("pinet --rs 2000 --q 12 --freq 7 --simulate --format json");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"L1\":4.77937383104,\"sim_vswr_f\":1,"), std::string::npos) << r.out;
  // In csv the figures have columns of their own.
  Result csv = rfcalc("pinet --rs 2000 --q 12 --freq 7 --simulate --format csv");
  EXPECT_EQ(lines(csv.out).at(0).rfind("rs[ohm],rl[ohm],q,freq[MHz],C1[pF],C2[pF],L1[uH],sim_vswr_f,", 0), 0u)
      << csv.out;
}

// A batch header may carry units, converted like an option's; spreadsheets'
// CSVs (a byte-order mark, ';' with decimal commas) are read; the command's
// own csv output is read back, its result columns ignored.
TEST(Batch, HeaderUnitsSpreadsheetsAndItsOwnOutput) {
  const std::string plain = rfcalc("pinet --rs 2000 --q 12 --freq 7 --format csv").out;
  const struct {
    const char* input;
  } same[] = {
      {"rs[kohm],q,freq[kHz]\n2,12,7000\n"},
      {"--rs[k],q,freq[MHz]\n2,12,7\n"},
      {"\xEF\xBB\xBFrs;q;freq\n2000;12;7,0\n"},
      {"rs;q;freq\r\n\"2k\";12;7\r\n"},
  };
  for (const auto& c : same) {
    Result r = rfcalc("pinet --batch - --format csv", c.input);
    EXPECT_EQ(r.code, 0) << c.input << r.err;
    EXPECT_EQ(r.out, plain) << c.input;
  }
  // Its output, fed back, gives itself.
  const std::string sweep = rfcalc("pinet --rs 2000 --q 12 --sweep freq=7:14:1 --format csv").out;
  Result back = rfcalc("pinet --batch - --format csv", sweep);
  EXPECT_EQ(back.code, 0) << back.err;
  EXPECT_EQ(back.out, sweep);
  // Also where a result shares an option's name (the wire a gauge gives).
  const std::string coil = rfcalc("tormelix coil --diameter 10 --length 20 --turns 10 --awg 18 --format csv").out;
  Result coilBack = rfcalc("tormelix coil --batch - --format csv", coil);
  EXPECT_EQ(coilBack.code, 0) << coilBack.err;
  EXPECT_EQ(coilBack.out, coil);
}

// What a batch or the options get wrong is refused with exit 2, nothing
// computed, and said with the line number.
TEST(Batch, RefusesWhatItCannotReadRight) {
  const struct {
    const char* args;
    const char* input;
    const char* message;
  } cases[] = {
      {"pinet --batch -", "rs[MHz],q,freq\n2,12,7\n", "stdin:1: \"rs[MHz]\": MHz is not a unit of --rs (ohm)"},
      {"coilhelix helix --batch -", "shield[mm]\nround\n", "mm is not a unit of --shield (a choice)"},
      {"pinet --batch -", "rs,q,rs\n1,2,3\n", "stdin:1: \"rs\" named twice"},
      {"pinet --batch -", "rs[kohm,q\n", "expected NAME or NAME[UNIT]"},
      {"pinet --batch -", "", "stdin: no header line naming the options"},
      {"pinet --batch /", "", "--batch /: is a directory"},
      {"pinet --batch= --rs 1", "", "--batch: needs a file name"},
      {"pinet --rs 1 --q 1 --sweep=", "", "--sweep: expected OPTION=START:STOP:STEP"},
      {"pinet --rs 1 --q 1 --freq 2 --sweep freq=1:2:1", "", "--freq is given too"},
      {"pinet --rs 1 --q 1 --freq 2 --format csv --format json", "", "--format given twice"},
      {"pinet --rs 1 --q 1 --freq 2 --lang en --lang sr", "", "--lang given twice"},
      {"pinet --rs 1 --q 1 --sweep freq=1:2:1 --max-rows 0", "", "--max-rows 0: expected a whole number from 1"},
  };
  for (const auto& c : cases) {
    Result r = rfcalc(c.args, c.input);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  // A cell with a unit of its own in a column whose header gives one: that row.
  Result unit = rfcalc("pinet --batch -", "rs[kohm],q,freq\n2k,12,7\n2,12,7\n");
  EXPECT_EQ(unit.code, 2);
  EXPECT_EQ(unit.err, "stdin:2: rfcalc pinet: --rs 2k: a unit in a column whose header gives one (kohm)\n");
  EXPECT_NE(unit.out.find("C1 = 120.938050907 pF"), std::string::npos);
}

TEST(Usage, EveryMissingRequiredOptionAtOnce) {
  Result r = rfcalc("pinet --rl 50");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err,
            "rfcalc pinet: --rs: required (source resistance, above 0)\n"
            "rfcalc pinet: --q: required (loaded Q, above 0)\n"
            "rfcalc pinet: --freq: required (frequency of operation, above 0)\n");
}

// Outside text in a message: control characters escaped, at most 80
// characters of a value quoted.
TEST(Messages, QuoteOutsideTextEscapedAndClipped) {
  Result r = rfcalc("pinet --rs " + std::string(5000, '7') + "\x1b[2J --q 12 --freq 7");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 300u) << r.err;
  EXPECT_NE(r.err.find("--rs " + std::string(80, '7') + "...: "), std::string::npos) << r.err;
  EXPECT_EQ(cli::shown("a\x1b]0;t\x07\xC2\x9B\xFF\xC2\xB5H\xE2\x82\xAC"),
            "a\\x1b]0;t\\x07\\xc2\\x9b\\xff\xC2\xB5H\xE2\x82\xAC");
  EXPECT_EQ(cli::clipped(std::string(79, 'a') + "\xC2\xB5\xC2\xB5"), std::string(79, 'a') + "\xC2\xB5...");
}

// A stream that takes `room` bytes, then fails every write as a full disk would.
class FullAfter : public std::streambuf {
 public:
  explicit FullAfter(size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) {
      errno = ENOSPC;
      return traits_type::eof();
    }
    --room_;
    return traits_type::not_eof(c);
  }

 private:
  size_t room_;
};

TEST(Output, AFailedWriteEndsTheCommandWith74) {
  for (size_t room : {size_t{0}, size_t{100}, size_t{1000}}) {
    FullAfter full(room);
    std::ostream out(&full);
    std::ostringstream err;
    std::istringstream in("freq\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n0\n");
    const int code = cli::runCommandLine({"pinet", "--rs", "2000", "--q", "12", "--batch", "-"}, in, out, err);
    EXPECT_EQ(code, cli::kExitOutputFailed) << room;
    // No design after the failed write: the refused last row is never reached.
    EXPECT_EQ(err.str(), "rfcalc: cannot write the output: " + std::string(std::strerror(ENOSPC)) + "\n") << room;
  }
}

}  // namespace

namespace {

// Every command under inputs from the ordinary to the absurd: no crash, no
// NaN or inf anywhere, an exit status of 0, 1 or 2, and nothing on standard
// output with a refused input.
TEST(AnyInput, GivesADesignANoSolutionOrARefusal) {
  const char* values[] = {"0",    "-1", "1e-30", "1e30", "3e38", "1e300", "5",    "50",    "0.5", "144",
                          "12.5", "20", "1",     "9",    "40",   "2",     "1e-5", "99999", "-0",  "1e12"};
  const struct {
    const char* command;
    std::vector<const char*> options;
  } commands[] = {
      {"qelvo", {"freq", "elements", "boom", "type", "dipole", "element"}},
      {"tormelix wire", {"diameter", "length"}},
      {"tormelix wire", {"diameter", "inductance"}},
      {"tormelix strap", {"thickness", "width", "length"}},
      {"tormelix strap", {"thickness", "width", "inductance"}},
      {"tormelix coil", {"diameter", "length", "turns"}},
      {"tormelix coil", {"diameter", "length", "inductance"}},
      {"tormelix coil", {"diameter", "length", "turns", "wire", "freq"}},
      {"tormelix coil", {"diameter", "length", "inductance", "awg"}},
      {"tormelix line", {"z0", "freq", "wavelengths"}},
      {"tormelix line", {"z0", "freq", "inductance"}},
      {"pimatch", {"ra", "rl", "f1", "f2", "cs"}},
      {"pimatch sweep", {"ra", "rl", "f1", "f2", "cs", "start", "step", "steps", "qu"}},
      {"coilhelix coil", {"freq", "inductance", "diameter", "length"}},
      {"coilhelix coil", {"freq", "inductance", "diameter", "length", "wire"}},
      {"coilhelix coil", {"freq", "inductance", "diameter", "length", "swg"}},
      {"coilhelix helix", {"freq", "inductance", "diameter", "length"}},
      {"picell pi", {"rs", "rl", "q", "freq"}},
      {"picell pil", {"rs", "rl", "ri", "q", "freq"}},
      {"pinet", {"rs", "rl", "q", "freq"}},
      {"vhfamp", {"rul", "rb", "riz", "vcc", "po", "freq", "cout", "q"}},
  };
  unsigned seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % 20;
  };
  int designed = 0;
  for (const auto& c : commands) {
    for (int trial = 0; trial < 300; ++trial) {
      std::string args = c.command;
      for (const char* o : c.options) args += std::string(" --") + o + " " + values[next()];
      for (const char* format : {" --format text", " --format screen", " --format json"}) {
        Result r = rfcalc(args + format);
        ASSERT_TRUE(r.code == 0 || r.code == 1 || r.code == 2) << args;
        if (r.code == 2) {
          EXPECT_EQ(r.out, "") << args << format;
        }
        if (r.code == 0) ++designed;
        std::string lower = r.out;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // "nan" is also in "resonant" (coilhelix's f_resonant), which is dropped first.
        for (size_t at; (at = lower.find("resonan")) != std::string::npos;) lower.erase(at, 7);
        // "inf" also spells the word "info", which the output never has.
        EXPECT_EQ(lower.find("nan"), std::string::npos) << args << format << "\n" << r.out;
        EXPECT_EQ(lower.find("inf"), std::string::npos) << args << format << "\n" << r.out;
      }
    }
  }
  EXPECT_GT(designed, 300);
}

}  // namespace

namespace {

// The results of a text output by name (words left out).
std::map<std::string, double> figures(const std::string& out) {
  std::map<std::string, double> values;
  const std::regex line("^([A-Za-z_]+) = (-?[0-9.]+(e[-+]?[0-9]+)?)( .*)?$");
  std::smatch m;
  for (const std::string& l : lines(out))
    if (std::regex_match(l, m, line)) values[m[1]] = std::stod(m[2]);
  return values;
}

// A figure as a page quotes it: the value rounded to the decimals shown.
struct Quoted {
  std::string name;
  std::string value;
};

::testing::AssertionResult quotes(const std::map<std::string, double>& got, const Quoted& q) {
  auto it = got.find(q.name);
  if (it == got.end()) return ::testing::AssertionFailure() << q.name << " missing";
  const size_t point = q.value.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(q.value.size() - point - 1);
  const double half = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
  if (std::fabs(it->second - std::stod(q.value)) <= half) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << q.name << " = " << it->second << ", the page quotes " << q.value;
}

// The command-line examples of a manual page's MODERN FIGURES section: each
// "$ rfcalc ..." line with the "name = value" lines that follow it.
struct PageExample {
  std::string args;
  std::vector<Quoted> quoted;
};
std::vector<PageExample> modernExamples(const std::string& page) {
  std::ifstream f(std::string(SOURCE_DIR) + "/man/" + page);
  std::vector<PageExample> examples;
  bool inSection = false, inExample = false;
  const std::regex figure("^([A-Za-z_]+) = ([-0-9.]+)( .*)?$");
  std::smatch m;
  for (std::string l; std::getline(f, l);) {
    for (size_t at; (at = l.find("\\-")) != std::string::npos;) l.replace(at, 2, "-");
    if (l.rfind(".SH", 0) == 0) inSection = l == ".SH MODERN FIGURES";
    if (!inSection) continue;
    if (l == ".EE") inExample = false;
    if (l.rfind("$ rfcalc ", 0) == 0) {
      examples.push_back({l.substr(9), {}});
      inExample = true;
    } else if (inExample && std::regex_match(l, m, figure)) {
      examples.back().quoted.push_back({m[1], m[2]});
    }
  }
  return examples;
}

// The worked examples of tormelix(1) and coilhelix(1) give the figures the
// pages quote; the square shield is quoted in a sentence.
TEST(ModernFigures, TheManualPagesWorkedExamples) {
  std::vector<PageExample> examples = modernExamples("tormelix.1");
  const std::vector<PageExample> coilhelix = modernExamples("coilhelix.1");
  ASSERT_EQ(examples.size(), 1u);
  ASSERT_EQ(coilhelix.size(), 2u);
  examples.insert(examples.end(), coilhelix.begin(), coilhelix.end());
  examples.push_back({"coilhelix helix --freq 144 --inductance 100 --diameter 20 --length 30 --shield square",
                      {{"f_resonant", "414.81"}, {"qu_model", "962.22"}}});
  for (const PageExample& e : examples) {
    ASSERT_FALSE(e.quoted.empty()) << e.args;
    Result r = rfcalc(e.args);
    EXPECT_EQ(r.code, 0) << e.args << "\n" << r.err;
    const auto got = figures(r.out);
    for (const Quoted& q : e.quoted) EXPECT_TRUE(quotes(got, q)) << e.args;
  }
  // The original's figures beside them are those without the wire.
  const auto plain = figures(rfcalc("tormelix coil --diameter 10 --length 20 --turns 10").out);
  const auto wound = figures(rfcalc(examples.front().args).out);
  EXPECT_EQ(wound.at("L"), plain.at("L"));
  EXPECT_TRUE(quotes(wound, {"L", "0.40"}));
}

// A gauge gives the wire as its diameter in mm (tables quote them to 0.0001
// in), whichever way its size is written; the straight wire takes it as its
// diameter.
TEST(ModernFigures, WireByGauge) {
  const struct {
    const char* wire;
    double mm;
  } cases[] = {
      {"--awg 24", 0.51054}, {"--awg 21", 0.7239}, {"--awg 0000", 11.684}, {"--awg 4/0", 11.684},
      {"--awg -3", 11.684},  {"--awg 0", 8.2525},  {"--awg 56", 0.012446}, {"--swg 22", 0.7112},
      {"--swg 7/0", 12.7},   {"--swg 50", 0.0254},
  };
  for (const auto& c : cases) {
    for (const std::string args : {"tormelix coil --diameter 30 --length 40 --turns 3 ", "tormelix wire --length 100 ",
                                   "coilhelix coil --freq 1 --inductance 1000 --diameter 100 --length 400 "}) {
      Result r = rfcalc(args + c.wire);
      EXPECT_EQ(r.code, 0) << args << c.wire << "\n" << r.out << r.err;
      const auto got = figures(r.out);
      ASSERT_TRUE(got.count("wire")) << args << c.wire << "\n" << r.out;
      EXPECT_NEAR(got.at("wire"), c.mm, 0.00127) << args << c.wire;
    }
  }
  Result gauge = rfcalc("tormelix wire --awg 24 --length 100");
  const double d = figures(gauge.out).at("wire");
  char typed[40];
  std::snprintf(typed, sizeof typed, "%.17g", d);
  EXPECT_EQ(figures(rfcalc(std::string("tormelix wire --length 100 --diameter ") + typed).out).at("L"),
            figures(gauge.out).at("L"));
  // A wire in mm is an input, not a result; the gauge's size is kept as written.
  const std::vector<std::string> given =
      lines(rfcalc("tormelix coil --diameter 10 --length 20 --turns 10 --wire 1").out);
  EXPECT_EQ(std::count_if(given.begin(), given.end(), [](const std::string& l) { return l.rfind("wire = ", 0) == 0; }),
            1);
  EXPECT_NE(
      rfcalc("tormelix coil --diameter 10 --length 20 --turns 10 --awg 4/0 --format json").out.find("\"awg\":\"4/0\""),
      std::string::npos);
  // coilhelix names the sizes inside its proposed range (0.634 to 0.792 mm).
  Result range = rfcalc("coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20");
  EXPECT_TRUE(hasLinesInOrder(range.out, {"awg_in_range = 21", "swg_in_range = 22"})) << range.out;
  EXPECT_TRUE(hasLinesInOrder(rfcalc("coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 1e9").out,
                              {"awg_in_range = none", "swg_in_range = none"}));
}

// Without a wire, coilhelix winds its coil with the middle of its proposed
// range; the figures follow the wire chosen.
TEST(ModernFigures, CoilhelixWireOfItsOwnOrGiven) {
  const std::string coil = "coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20";
  const auto chosen = figures(rfcalc(coil).out);
  EXPECT_NEAR(chosen.at("wire"), (chosen.at("wire_spaced_min") + chosen.at("wire_spaced_max")) / 2, 1e-9);
  const auto middle = figures(rfcalc(coil + " --wire " + std::to_string(chosen.at("wire"))).out);
  EXPECT_NEAR(middle.at("L_accurate"), chosen.at("L_accurate"), 1e-6);
  const auto thin = figures(rfcalc(coil + " --wire 0.3").out);
  // A thinner wire: other figures, more loss.
  EXPECT_NE(thin.at("L_accurate"), chosen.at("L_accurate"));
  EXPECT_GT(thin.at("esr"), chosen.at("esr"));
  // The original's figures stay as they are.
  for (const char* name : {"N", "wire_spaced_min", "wire_spaced_max", "wire_close", "Qu"})
    EXPECT_EQ(thin.at(name), chosen.at(name)) << name;
}

// A synthesis gives the figures of the coil it found: those of its N turns.
TEST(ModernFigures, SynthesisFiguresAreForTheTurnsFound) {
  const auto found = figures(rfcalc("tormelix coil --diameter 10 --length 20 --inductance 0.4 --awg 18 --freq 14").out);
  char turns[40];
  std::snprintf(turns, sizeof turns, "%.9g", found.at("N"));
  const auto wound =
      figures(rfcalc(std::string("tormelix coil --diameter 10 --length 20 --awg 18 --freq 14 --turns ") + turns).out);
  for (const char* name : {"L_accurate", "self_capacitance", "srf", "q", "esr"})
    EXPECT_DOUBLE_EQ(found.at(name), wound.at(name)) << name;
}

TEST(ModernFigures, RefusedWireOptions) {
  const Refusal cases[] = {
      {"tormelix coil --diameter 10 --length 20 --turns 10 --wire 1 --awg 24",
       "--wire: give at most one of --wire, --awg and --swg"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --awg 24 --swg 22", "give at most one of"},
      {"tormelix wire --diameter 1 --swg 22 --length 100",
       "--diameter: give at most one of --diameter, --awg and --swg"},
      {"coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20 --wire 1 --swg 22",
       "give at most one of --wire, --awg and --swg"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --awg 57",
       "--awg 57: no size of the gauge; allowed: 0000 (also 4/0 or -3) to 56"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --awg 5/0", "--awg 5/0: no size of the gauge"},
      {"tormelix wire --length 100 --awg twelve", "--awg twelve: no size of the gauge"},
      {"coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20 --swg 51",
       "--swg 51: no size of the gauge; allowed: 7/0 (also -6) to 50"},
      {"coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20 --swg 8/0", "--swg 8/0: no size"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --wire 0", "--wire 0: out of range; allowed: above 0"},
      {"coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20 --wire -1", "--wire -1: out of range"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --wire 1nF", "--wire 1nF: unknown unit"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --freq 14", "--freq 14: gives q and esr of the wire"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --wire 1 --freq 0", "--freq 0: out of range"},
      {"tormelix wire --length 100", "--diameter: required"},
  };
  for (const Refusal& c : cases) {
    Result r = rfcalc(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
}

// A winding that cannot exist is no result, the original's figures with it.
TEST(ModernFigures, WindingsThatCannotExistAreNoResult) {
  const Refusal cases[] = {
      {"tormelix coil --diameter 10 --length 5 --turns 10 --wire 1",
       "no solution: the pitch is less than the wire diameter: the turns would overlap"},
      {"tormelix coil --diameter 10 --length 20 --inductance 0.4 --awg 4/0", "no solution: the pitch is less"},
      {"tormelix coil --diameter 1 --length 20 --turns 10 --wire 1",
       "no solution: the wire is as thick as the coil's mean diameter or thicker"},
      {"tormelix coil --diameter 10 --length 20 --turns 0.5 --wire 1 --freq 14",
       "no solution: a winding needs at least one turn"},
      {"coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20 --wire 1.3",
       "no solution: the pitch is less than the wire diameter"},
  };
  for (const Refusal& c : cases) {
    for (const char* format : {"", " --format json"}) {
      Result r = rfcalc(c.args + std::string(format));
      EXPECT_EQ(r.code, 1) << c.args << format;
      // json has the reason as its failure.
      const std::string reason = *format ? std::string(c.message).substr(std::strlen("no solution: ")) : c.message;
      EXPECT_NE(r.out.find(reason), std::string::npos) << c.args << format << "\n" << r.out;
      for (const char* bad : {"L = ", "N = ", "Qu = ", "L_accurate", "\"L\":", "\"N\":", "modern"})
        EXPECT_EQ(r.out.find(bad), std::string::npos) << c.args << format << "\n" << r.out;
    }
  }
  // The original's no result keeps its own reason.
  Result original = rfcalc("tormelix coil --diameter 10 --length 20 --turns 1e30 --wire 1");
  EXPECT_EQ(original.code, 1);
  EXPECT_NE(original.out.find("no solution: values out of range"), std::string::npos) << original.out;
}

// Every modern figure is labelled as such, and the model's limits are warnings.
TEST(ModernFigures, LabelledAndWarned) {
  const Refusal cases[] = {
      {"tormelix coil --diameter 10 --length 20 --turns 10 --wire 1 --freq 14",
       "warning: L_accurate, self_capacitance, srf, q, esr: modern figures (Nagaoka-Rosa, Medhurst, Dowell); L is the "
       "original formula's"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --wire 1",
       "warning: L_accurate, self_capacitance, srf: modern figures (Nagaoka-Rosa, Medhurst); L is the original "
       "formula's"},
      {"tormelix coil --diameter 10 --length 20 --inductance 0.4 --wire 1", "; N is the original formula's"},
      {"coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20",
       "warning: L_accurate, self_capacitance, srf, q, esr: modern figures (Nagaoka-Rosa, Medhurst, Dowell); N and Qu "
       "are the original formulas'"},
      {"coilhelix helix --freq 144 --inductance 100 --diameter 20 --length 30",
       "warning: f_resonant, qu_model: modern figures"},
      {"tormelix coil --diameter 10 --length 20 --turns 10 --wire 1 --freq 400",
       "warning: the frequency is at or above the srf (365.9 MHz)"},
      {"tormelix coil --diameter 10 --length 5 --turns 4 --wire 1",
       "warning: length/diameter 0.5 is outside Medhurst's table (1 to 5)"},
      {"tormelix coil --diameter 100 --length 4 --turns 3 --wire 1", "warning: length/diameter 0.04 is far outside"},
      {"coilhelix helix --freq 144 --inductance 100 --diameter 20 --length 100",
       "warning: the helix is far from the classical proportions (d/D 0.55, b/d 8.182"},
  };
  for (const Refusal& c : cases) {
    Result r = rfcalc(c.args);
    EXPECT_EQ(r.code, 0) << c.args << r.err;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    // json carries the same lines.
    EXPECT_NE(rfcalc(c.args + std::string(" --format json")).out.find(std::string(c.message).substr(9)),
              std::string::npos)
        << c.args;
  }
  // Within the models' ranges nothing more is said; without the wire, tormelix is as it was.
  Result quiet = rfcalc("tormelix coil --diameter 10 --length 20 --turns 10 --wire 1 --freq 14");
  EXPECT_EQ(lines(quiet.out).back().rfind("warning: L_accurate", 0), 0u) << quiet.out;
  EXPECT_EQ(rfcalc("tormelix coil --diameter 10 --length 20 --turns 10").out,
            "diameter = 10 mm\nlength = 20 mm\nturns = 10\nL = 0.4017347 uH\n");
  // The help says which figures are modern.
  for (const char* command : {"tormelix coil", "coilhelix coil", "coilhelix helix"}) {
    Result help = rfcalc(std::string(command) + " --help");
    EXPECT_NE(help.out.find("are modern figures"), std::string::npos) << command << "\n" << help.out;
  }
  EXPECT_NE(rfcalc("coilhelix coil --help").out.find("else the middle of the range for"), std::string::npos);
}

// The screens are the faithful programs': no option of the modern figures changes them.
TEST(ModernFigures, ScreenFormatUnchanged) {
  const struct {
    const char* plain;
    const char* wound;
  } cases[] = {
      {"tormelix coil --diameter 10 --length 20 --turns 10",
       "tormelix coil --diameter 10 --length 20 --turns 10 --wire 1 --freq 14"},
      {"tormelix coil --diameter 10 --length 20 --turns 10",
       "tormelix coil --diameter 10 --length 20 --turns 10 --awg 24"},
      {"tormelix coil --diameter 10 --length 20 --turns 10",
       "tormelix coil --diameter 10 --length 20 --turns 10 --wire 1 --freq 400"},
      {"tormelix coil --diameter 10 --length 20 --inductance .4",
       "tormelix coil --diameter 10 --length 20 --inductance .4 --swg 22"},
      {"tormelix wire --diameter 11.684 --length 100", "tormelix wire --awg 4/0 --length 100"},
      {"coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20",
       "coilhelix coil --freq 100 --inductance 1000 --diameter 10 --length 20 --awg 21"},
  };
  for (const auto& c : cases) {
    Result plain = rfcalc(c.plain + std::string(" --format screen"));
    Result wound = rfcalc(c.wound + std::string(" --format screen"));
    EXPECT_EQ(plain.code, 0) << c.plain;
    EXPECT_EQ(wound.code, 0) << c.wound;
    ASSERT_FALSE(plain.out.empty());
    EXPECT_EQ(wound.out, plain.out) << c.wound;
  }
  // The worked coil's golden rows, with a gauge given.
  EXPECT_TRUE(hasLinesInOrder(rfcalc(std::string(kWorked[3].args) + " --awg 21 --format screen").out,
                              goldenRows("coilhelix", kWorked[3].rows)));
}

}  // namespace
