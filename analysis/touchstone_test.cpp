#include "analysis/touchstone.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace analysis {
namespace {

void expectNear(Complex a, Complex b, double tolerance, const std::string& what) {
  EXPECT_NEAR(std::abs(a - b), 0, tolerance) << what << ": " << a << " against " << b;
}

TEST(TouchstoneRead, OnePortInEveryUnitParameterAndFormat) {
  struct Case {
    const char* name;
    const char* text;
    double z0;
    double frequencyHz;  // of the first row
    Complex s11;         // of the first row
  };
  const Complex quarter(0.25, 0);
  const Case cases[] = {
      {"MHz RI", "# MHz S RI R 50\n1 0.25 0\n2 0 0.5\n", 50, 1e6, quarter},
      {"defaults GHz S MA 50", "! a comment\n#\n1.5 0.5 90\n", 50, 1.5e9, {0, 0.5}},
      {"no option line", "1.5 0.5 -90\n", 50, 1.5e9, {0, -0.5}},
      {"lower case kHz DB, R 75", "# khz s db r 75\n100 -6.020599913279624 180\n", 75, 1e5, {-0.5, 0}},
      {"any order", "# RI r 25 MHz S\n7 0.25 0\n", 25, 7e6, quarter},
      {"Hz", "# HZ S RI R 50\n1000 0.25 0\n", 50, 1000, quarter},
      // Normalised to R in version 1: z = 2 is 100 ohm.
      {"Z RI", "# MHz Z RI R 50\n10 2 0\n", 50, 1e7, {1.0 / 3, 0}},
      {"Z MA", "# MHz Z MA R 50\n10 1.4142135623730951 45\n", 50, 1e7, {0.2, 0.4}},
      {"Y RI", "# GHz Y RI R 50\n1 2 0\n", 50, 1e9, {-1.0 / 3, 0}},
      {"Y DB", "# GHz Y DB R 50\n1 0 0\n", 50, 1e9, {0, 0}},
      {"comments, blanks, tabs, CRLF",
       "! header\r\n\r\n  # MHz S RI R 50 ! trailing\r\n\t1\t0.25\t0 ! point\r\n\n! end\n", 50, 1e6, quarter},
      {"later option lines do not count", "# MHz S RI R 50\n1 0.25 0\n# GHz Z MA R 75\n2 0.25 0\n", 50, 1e6, quarter},
      {"version 2, Z in ohms",
       "[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 1\n[Number of Frequencies] 2\n[Network Data]\n"
       "1 100 0\n2 50 50\n[End]\n! after\n",
       50,
       1e6,
       {1.0 / 3, 0}},
      {"version 2, [Reference] and Y in siemens",
       "[version] 2.0\n# MHz Y RI R 50\n[Number of Ports] 1\n[Reference] 75\n[Number of Frequencies] 1\n"
       "[Network Data]\n1 0.0066666666666666671 0\n[End]\n",
       75,
       1e6,
       {1.0 / 3, 0}},
  };
  for (const Case& c : cases) {
    TouchstoneRead r = readTouchstone(c.text, 1);
    ASSERT_TRUE(r.ok()) << c.name << ": line " << r.error.line << " " << r.error.reason;
    EXPECT_EQ(r.data->ports, 1);
    EXPECT_EQ(r.data->z0, c.z0) << c.name;
    ASSERT_FALSE(r.data->rows.empty());
    EXPECT_DOUBLE_EQ(r.data->rows[0].frequencyHz, c.frequencyHz) << c.name;
    ASSERT_EQ(r.data->rows[0].s.size(), 1u);
    expectNear(r.data->rows[0].s[0], c.s11, 1e-12, c.name);
  }
  TouchstoneRead v2 = readTouchstone(cases[12].text, 1);
  ASSERT_EQ(v2.data->rows.size(), 2u);
  expectNear(v2.data->rows[1].s[0], {0.2, 0.4}, 1e-12, "50 + 50j ohm");
}

TEST(TouchstoneRead, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"# MHz S RI\n1 0 0\n2 0\n", 3, "3 numbers expected, 2 found"},
      {"# MHz S RI\n1 0 0 0\n", 2, "3 numbers expected, 4 found"},
      {"! c\n\n# MHz\n1 0 0\n1 0 0\n", 5, "the frequency does not increase"},
      {"# MHz\n2 0 0\n1 0 0\n", 3, "the frequency does not increase"},
      {"# MHz\n1 0 abc\n", 2, "'abc' is not a number"},
      {"# MHz\n-1 0 0\n", 2, "a frequency must not be negative"},
      {"# MHz S XX\n", 1, "unknown option 'XX'"},
      {"# MHz R\n", 1, "R needs a positive resistance after it"},
      {"# MHz R -50\n", 1, "R needs a positive resistance after it"},
      {"# MHz H RI\n", 1, "H and G parameters are not read"},
      {"1 0 0\n# MHz\n", 2, "the option line after the data"},
      {"", 0, "no data"},
      {"! only a comment\n# MHz\n", 0, "no data"},
      {"# MHz Z RI\n1 -1 0\n", 2, "these values have no S-parameters"},
      {"[Number of Ports] 1\n", 1, "a keyword in a version 1 file"},
      {"[Version] 1.1\n", 1, "only version 2.0 is read"},
      {"[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n", 0, "no [End]"},
      {"[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 3\n[Network Data]\n1 0 0\n2 0 0\n[End]\n", 7,
       "[Number of Frequencies] is 3, the data has 2"},
      {"[Version] 2.0\n[Number of Ports] 2\n", 2, "a 2-port file where 1 ports are read"},
      {"[Version] 2.0\n[Number of Ports] 1\n1 0 0\n", 3, "data before [Network Data]"},
      {"[Version] 2.0\n[Number of Frequencies] 1\n[Network Data]\n", 3, "[Number of Ports] missing"},
      {"[Version] 2.0\n# MHz\n# GHz\n", 3, "a second option line"},
      {"[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n[End]\n2 0 0\n", 7,
       "text after [End]"},
      {"[Version] 2.0\n[Mixed-Mode Order] D2,1 C2,1\n", 2, "[mixed-mode order] is not read"},
  };
  for (const Case& c : cases) {
    TouchstoneRead r = readTouchstone(c.text, 1);
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_EQ(r.error.line, c.line) << c.text;
    EXPECT_EQ(r.error.reason, c.reason) << c.text;
  }
}

TEST(TouchstoneRead, TwoPortsInTheStandardOrderAndConverted) {
  // A 50 ohm resistor to ground (Z: every entry R) and a 50 ohm one in series
  // (Y: 1/R on the diagonal, -1/R off it), both normalised to 50 ohm.
  struct Case {
    const char* name;
    const char* text;
    Complex s11, s21, s12, s22;
  };
  const Case cases[] = {
      {"S RI", "# MHz S RI R 50\n1 0.1 0 0.9 0 0.8 0 0.2 0\n", 0.1, 0.9, 0.8, 0.2},
      {"shunt R as Z", "# Hz Z RI R 50\n1 1 0 1 0 1 0 1 0\n", -1.0 / 3, 2.0 / 3, 2.0 / 3, -1.0 / 3},
      {"series R as Y", "# Hz Y RI R 50\n1 1 0 -1 0 -1 0 1 0\n", 1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0 / 3},
      {"noise data after the network's",
       "# MHz S RI R 50\n1 0.1 0 0.9 0 0.8 0 0.2 0\n2 0.1 0 0.9 0 0.8 0 0.2 0\n1 1.5 0.3 45 0.2\n2 1.6 0.3 50 0.2\n",
       0.1, 0.9, 0.8, 0.2},
      {"version 2, 21_12",
       "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
       "[Number of Frequencies] 1\n[Network Data]\n1 0.1 0 0.8 0 0.9 0 0.2 0\n[End]\n",
       0.1, 0.9, 0.8, 0.2},
      {"version 2, 12_21",
       "[Version] 2.0\n# MHz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
       "[Number of Frequencies] 1\n[Network Data]\n1 0.1 0 0.9 0 0.8 0 0.2 0\n[End]\n",
       0.1, 0.9, 0.8, 0.2},
  };
  for (const Case& c : cases) {
    TouchstoneRead r = readTouchstone(c.text, 2);
    ASSERT_TRUE(r.ok()) << c.name << ": line " << r.error.line << " " << r.error.reason;
    EXPECT_EQ(r.data->ports, 2);
    const std::vector<Complex>& s = r.data->rows[0].s;
    ASSERT_EQ(s.size(), 4u);
    expectNear(s[0], c.s11, 1e-12, std::string(c.name) + " S11");
    expectNear(s[1], c.s21, 1e-12, std::string(c.name) + " S21");
    expectNear(s[2], c.s12, 1e-12, std::string(c.name) + " S12");
    expectNear(s[3], c.s22, 1e-12, std::string(c.name) + " S22");
  }
  EXPECT_EQ(readTouchstone(cases[3].text, 2).data->rows.size(), 2u);
  TouchstoneRead wrong = readTouchstone("# MHz S RI R 50\n1 0.1 0 0.9 0\n", 2);
  EXPECT_EQ(wrong.error.line, 2);
  EXPECT_EQ(wrong.error.reason, "9 numbers expected, 5 found");
  TouchstoneRead noOrder =
      readTouchstone("[Version] 2.0\n[Number of Ports] 2\n[Number of Frequencies] 1\n[Network Data]\n", 2);
  EXPECT_EQ(noOrder.error.line, 4);
  EXPECT_EQ(noOrder.error.reason, "[Two-Port Data Order] missing");
}

TEST(TouchstoneWrite, TwoPortReadsBackAndIsInTheStandardOrder) {
  std::vector<TwoPortRow> rows;
  for (int i = 0; i < 25; ++i) {
    const double f = 1.8e6 + i * 1.1234567891e6;
    const double k = 1 + i / 7.0;
    rows.push_back({f,
                    std::polar(0.3 / k, k),
                    std::polar(0.95, -k / 3),
                    {1e-7 / k, -std::numbers::pi * 1e-3},
                    {-123456.789 / k, 1.0 / 3}});
  }
  const std::string text = writeS2p("pinet C1 = 120.94 pF\nL1 = 4.7794 uH", 50, rows);
  EXPECT_EQ(text.substr(0, text.find("# ")),
            "! pinet C1 = 120.94 pF\n! L1 = 4.7794 uH\n! Hz  S11 S21 S12 S22 (each real, imaginary)\n");
  EXPECT_NE(text.find("\n# Hz S RI R 50\n"), std::string::npos);
  TouchstoneRead r = readTouchstone(text, 2);
  ASSERT_TRUE(r.ok()) << r.error.line << " " << r.error.reason;
  ASSERT_EQ(r.data->rows.size(), rows.size());
  EXPECT_EQ(r.data->z0, 50);
  auto close = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(b); };
  for (size_t i = 0; i < rows.size(); ++i) {
    const TouchstoneRow& back = r.data->rows[i];
    EXPECT_TRUE(close(back.frequencyHz, rows[i].frequencyHz)) << i;
    const Complex written[] = {rows[i].s11, rows[i].s21, rows[i].s12, rows[i].s22};
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_TRUE(close(back.s[k].real(), written[k].real())) << i << " " << k;
      EXPECT_TRUE(close(back.s[k].imag(), written[k].imag())) << i << " " << k;
    }
  }
}

TEST(TouchstoneWrite, OnePortReadsBackWithItsReference) {
  const std::vector<OnePortRow> rows = {{1e6, {0.1, -0.2}}, {7.05e6, {1.0 / 3, 2.0 / 7}}, {3e7, {-0.999999999, 0}}};
  const std::string text = writeS1p("picell Pi", 75, rows);
  EXPECT_EQ(text.substr(0, text.find("1000000")), "! picell Pi\n! Hz  S11 (real, imaginary)\n# Hz S RI R 75\n");
  TouchstoneRead r = readTouchstone(text, 1);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.data->z0, 75);
  ASSERT_EQ(r.data->rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(r.data->rows[i].frequencyHz, rows[i].frequencyHz);
    EXPECT_NEAR(std::abs(r.data->rows[i].s[0] - rows[i].s11), 0, 1e-15);
  }
}

TEST(TouchstoneLoad, InterpolatesTheReflectionCoefficient) {
  // 50 ohm at 1 MHz, 150 ohm (S11 = 0.5) at 3 MHz: halfway S11 is 0.25,
  // 83.3 ohm, not the 100 ohm halfway between the impedances.
  TouchstoneRead r = readTouchstone("# MHz S RI R 50\n1 0 0\n3 0.5 0\n4 0 0.5\n", 1);
  ASSERT_TRUE(r.ok());
  struct Case {
    double frequencyHz;
    Complex Z;
  };
  for (Case c : {Case{1e6, {50, 0}}, Case{2e6, {250.0 / 3, 0}}, Case{3e6, {150, 0}},
                 Case{2.5e6, {50 * 1.375 / 0.625, 0}}, Case{4e6, {30, 40}}}) {
    LoadAt z = loadImpedanceAt(*r.data, c.frequencyHz);
    ASSERT_TRUE(z.ok()) << c.frequencyHz << " " << z.error;
    expectNear(*z.Z, c.Z, 1e-9, std::to_string(c.frequencyHz));
  }
  LoadAt below = loadImpedanceAt(*r.data, 0.5e6);
  EXPECT_FALSE(below.ok());
  EXPECT_EQ(below.error, "500000 Hz is outside the file's 1000000 to 4000000 Hz");
  EXPECT_FALSE(loadImpedanceAt(*r.data, 4.0000001e6).ok());
  EXPECT_FALSE(loadImpedanceAt(*r.data, std::nan("")).ok());

  TouchstoneRead open = readTouchstone("# MHz S RI R 50\n1 1 0\n2 1 0\n", 1);
  ASSERT_TRUE(open.ok());
  EXPECT_EQ(loadImpedanceAt(*open.data, 1.5e6).error, "an open at 1500000 Hz");
  TouchstoneRead two = readTouchstone("# MHz S RI R 50\n1 0.1 0 0.9 0 0.8 0 0.2 0\n", 2);
  EXPECT_EQ(loadImpedanceAt(*two.data, 1e6).error, "not a one-port");
}

}  // namespace
}  // namespace analysis
