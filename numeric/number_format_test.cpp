#include "numeric/number_format.hpp"

#include <gtest/gtest.h>

#include "numeric/extended.hpp"
#include "numeric/real48.hpp"

namespace numeric {
namespace {

struct FreeCase {
  float v;
  const char* text;
};

TEST(FreeFormat, TableOfValues) {
  const FreeCase cases[] = {
      {2.081889f, " 2.081889 "},
      {-0.25f, "-.25 "},
      {40.0f, " 40 "},
      {2.5f, " 2.5 "},
      {0.5f, " .5 "},
      {0.0001f, " .0001 "},
      {12345678.0f, " 1.234568E+07 "},
      {10000000.0f, " 1E+07 "},
      {1000000.0f, " 1000000 "},
      {0.01234567f, " 1.234567E-02 "},
      {1e-8f, " 1E-08 "},
      {0.1234567f, " .1234567 "},
      {0.0f, " 0 "},
      {144.0f, " 144 "},
      {1.8549999f, " 1.855 "},
      {-1234.5f, "-1234.5 "},
      {3.0e38f, " 3E+38 "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFree(c.v), c.text) << c.v;
}

struct FixedCase {
  long double v;
  int w, d;
  NumberBuild b;
  const char* text;
};

TEST(FixedFormat, BothBuilds) {
  const auto R = NumberBuild::Real48, X = NumberBuild::Extended;
  const FixedCase cases[] = {
      {15.777L, 6, 1, R, "  15.8"},
      {0.25L, 6, 1, R, "   0.3"},
      {197.0L, 3, 1, R, "197.0"},
      {-0.01L, 0, 1, R, "-0.0"},
      {0.0L, 5, 2, R, " 0.00"},
      {1771.8014L, 12, 3, R, "    1771.801"},
      {99.95L, 0, 1, R, "100.0"},
      {123456789012.0L, 0, 2, R, "123456789010.00"},
      {1.0L / 3, 0, 15, R, "0.33333333333"},
      {15.777L, 6, 1, X, "  15.8"},
      {0.25L, 6, 1, X, "   0.3"},
      {1.0L / 3, 0, 18, X, "0.333333333333333333"},
      {-2.5L, 0, 0, X, "-3"},
      {2.5L, 0, 0, R, "3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatFixed(c.v, c.w, c.d, c.b), c.text) << static_cast<double>(c.v) << " " << c.w << ":" << c.d;
}

TEST(ScientificFormat, BothBuilds) {
  EXPECT_EQ(formatScientific(1234.5L, 17, NumberBuild::Real48), " 1.2345000000E+03");
  EXPECT_EQ(formatScientific(-1234.5L, 10, NumberBuild::Real48), "-1.235E+03");
  EXPECT_EQ(formatScientific(0.0L, 10, NumberBuild::Real48), " 0.000E+00");
  EXPECT_EQ(formatScientific(9.9999L, 8, NumberBuild::Real48), " 1.0E+01");
  EXPECT_EQ(formatScientific(1e-5L, 3, NumberBuild::Real48), " 1.0E-05");
  EXPECT_EQ(formatScientific(1234.5L, 23, NumberBuild::Extended), " 1.23450000000000E+0003");
  EXPECT_EQ(formatScientific(1e300L, 12, NumberBuild::Extended), " 1.000E+0300");
}

struct ConvCase {
  const char* text;
  NumberBuild b;
  long double value;
  int errorPos;
};

TEST(ConvertReal, ValuesAndErrorPositions) {
  const auto R = NumberBuild::Real48, X = NumberBuild::Extended;
  const ConvCase cases[] = {
      {"12", R, 12, 0},
      {"  12", R, 12, 0},
      {"+12", R, 12, 0},
      {"1.2e1", R, 12, 0},
      {"12.", R, 12, 0},
      {".5", R, 0.5L, 0},
      {"-3.25", R, -3.25L, 0},
      {"12 ", R, 0, 3},
      {"", R, 0, 1},
      {"   ", R, 0, 4},
      {"E", R, 0, 1},
      {"1.2.3", R, 0, 4},
      {"1-2", R, 0, 2},
      {".", R, 0, 2},
      {".", X, 0, 0},
      {"1e38", R, 1e38L, 0},
      {"1e64", R, 0, 4},
      {"1e-63", R, 0, 0},
      {"1e-4000", X, 1e-4000L, 0},
      {"1e4999", X, 0, 6},
      {"1e63", R, 0, 4},
      {"abc", R, 0, 1},
      {"1e", R, 0, 3},
      {"2e38", R, 0, 4},
      {"1000000000000", R, 1e12L, 0},
  };
  for (const auto& c : cases) {
    RealConversion r = convertReal(c.text, c.b);
    EXPECT_EQ(r.errorPos, c.errorPos) << '"' << c.text << '"';
    // Both builds' values rounded from the literal (a wider long double on some machines).
    long double expected = c.errorPos != 0 ? c.value
                           : c.b == X      ? Extended(c.value).value()
                                           : Real48(c.value).toLongDouble();
    EXPECT_EQ(r.value, expected) << '"' << c.text << '"';
  }
}

TEST(ConvertInteger, DecimalHexAndRange) {
  struct {
    const char* text;
    int32_t value;
    int errorPos;
  } cases[] = {
      {"15", 15, 0},
      {" -15", -15, 0},
      {"$1F", 31, 0},
      {"$ff", 255, 0},
      {"2147483647", 2147483647, 0},
      {"-2147483648", INT32_MIN, 0},
      {"2147483648", 0, 10},
      {"1.5", 0, 2},
      {"", 0, 1},
      {"+", 0, 2},
      {"$", 0, 2},
      {"12a", 0, 3},
  };
  for (const auto& c : cases) {
    IntConversion r = convertInteger(c.text);
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(r.errorPos, c.errorPos) << c.text;
  }
}

TEST(PromptNumber, AcceptsOneNumberOnly) {
  EXPECT_EQ(parsePromptNumber("  12.5  "), 12.5f);
  EXPECT_EQ(parsePromptNumber("1E2"), 100.0f);
  EXPECT_EQ(parsePromptNumber("1D2"), 100.0f);
  EXPECT_EQ(parsePromptNumber(""), 0.0f);
  EXPECT_EQ(parsePromptNumber("-.5"), -0.5f);
  EXPECT_FALSE(parsePromptNumber("abc"));
  EXPECT_FALSE(parsePromptNumber("1,2"));
  EXPECT_FALSE(parsePromptNumber("12 x"));
  EXPECT_FALSE(parsePromptNumber("1 2"));
  EXPECT_FALSE(parsePromptNumber("1E99"));
}

TEST(PromptString, ItemRules) {
  EXPECT_EQ(parsePromptString("  Y  "), "Y");
  EXPECT_EQ(parsePromptString(""), "");
  EXPECT_EQ(parsePromptString("\" a, b \""), " a, b ");
  EXPECT_FALSE(parsePromptString("1,2"));
  EXPECT_FALSE(parsePromptString("1,"));
}

}  // namespace
}  // namespace numeric
