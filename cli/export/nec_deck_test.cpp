#include "cli/export/nec_deck.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace rfexport {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::vector<std::string> cards(const std::string& deck, const std::string& mnemonic) {
  std::vector<std::string> out;
  for (const auto& l : lines(deck))
    if (l.rfind(mnemonic, 0) == 0) out.push_back(l);
  return out;
}

// The real in 10-column field k (0 based) of a card.
double realField(const std::string& card, int k) { return std::stod(card.substr(10 + 10 * k, 10)); }

// The 16-element antenna of the pipe test's golden screen, whose element
// table reads: reflector 1021.2 at 0, dipole 981.2 at 499.7, director 1
// 932.4 at 655.8, ..., director 14 855.7 at 9233.2.
QelvoEntry golden(int type) { return {144, 16, 20, type, 10, 6}; }

TEST(NecDeck, ElementsStandWhereTheElementTableShowsThem) {
  auto m = qelvoAntenna(golden(1));
  ASSERT_TRUE(m);
  const std::string deck = necDeck(m->antenna);
  const auto gw = cards(deck, "GW");
  ASSERT_EQ(gw.size(), 16u);
  struct Row {
    int element;
    double position, length, diameter;
  };
  for (const Row& r : {Row{0, 0, 1021.2, 6}, Row{1, 499.7, 981.2, 10}, Row{2, 655.8, 932.4, 6}, Row{3, 1030.5, 923, 6},
                       Row{15, 9233.2, 855.7, 6}}) {
    const std::string& card = gw[r.element];
    SCOPED_TRACE(card);
    EXPECT_EQ(std::stoi(card.substr(2, 3)), r.element + 1);  // the tag
    EXPECT_NEAR(realField(card, 0), r.position / 1000, 1e-9);
    EXPECT_NEAR(realField(card, 3), r.position / 1000, 1e-9);
    EXPECT_NEAR(realField(card, 1), -r.length / 2000, 1e-9);
    EXPECT_NEAR(realField(card, 4), r.length / 2000, 1e-9);
    EXPECT_NEAR(realField(card, 6), r.diameter / 2000, 1e-9);
    const int segments = std::stoi(card.substr(5, 5));
    EXPECT_EQ(segments % 2, 1);
    EXPECT_GE(segments, 17);
  }
  // The feed is the dipole's centre segment.
  const auto ex = cards(deck, "EX");
  ASSERT_EQ(ex.size(), 1u);
  EXPECT_EQ(ex[0].substr(0, 20), "EX  0    2   10    0");
  EXPECT_EQ(std::stoi(gw[1].substr(5, 5)), 19);
  EXPECT_NEAR(m->design.gainDbd, 14.31, 1e-6);
}

TEST(NecDeck, CardsComeInTheOrderNecReadsThem) {
  auto m = qelvoAntenna(golden(1));
  ASSERT_TRUE(m);
  std::string order;
  for (const auto& l : lines(necDeck(m->antenna))) {
    const std::string mnemonic = l.substr(0, 2);
    if (order.size() < 2 || order.substr(order.size() - 2) != mnemonic) order += mnemonic;
    // Fixed columns with a blank before every field, so both readers agree.
    if (mnemonic != "CM") {
      for (size_t at = 10; at + 10 <= l.size(); at += 10) EXPECT_EQ(l[at], ' ') << l;
    }
  }
  EXPECT_EQ(order, "CMCEGWGEEXFRRPEN");
  EXPECT_EQ(cards(necDeck(m->antenna), "FR")[0], "FR  0    1    0    0 144.00000 0.0000000");
  EXPECT_EQ(cards(necDeck(m->antenna), "RP"),
            (std::vector<std::string>{"RP  0    1  721 1000 90.000000 0.0000000 0.0000000 0.5000000",
                                      "RP  0  361    1 1000 0.0000000 0.0000000 0.5000000 0.0000000"}));
}

TEST(NecDeck, BoomCorrectionIsLeftOutAndSaidSo) {
  auto insulated = qelvoAntenna(golden(1));
  ASSERT_TRUE(insulated);
  for (int type : {2, 3}) {
    auto through = qelvoAntenna(golden(type));
    ASSERT_TRUE(through);
    EXPECT_EQ(cards(necDeck(through->antenna), "GW"), cards(necDeck(insulated->antenna), "GW")) << type;
    const std::string note = type == 3 ? "5.2 mm" : "2.6 mm";  // BC about 5.17 mm at 144 MHz, 20 mm boom
    bool said = false;
    for (const auto& c : through->antenna.comments)
      said = said || (c.find("WITHOUT the boom correction of " + note) != std::string::npos);
    EXPECT_TRUE(said) << type;
  }
  for (const auto& c : insulated->antenna.comments) EXPECT_EQ(c.find("boom correction"), std::string::npos) << c;
}

TEST(NecDeck, EntriesTheDialogueRefusesGiveNoDeck) {
  const std::vector<QelvoEntry> refused{
      {144, 8, 20, 1, 10, 6},    // fewer than 9 elements
      {144, 41, 20, 1, 10, 6},   // more than 40
      {0, 16, 20, 1, 10, 6},     // no frequency
      {144, 16, -1, 1, 10, 6},   // negative boom
      {144, 16, 300, 1, 10, 6},  // boom thicker than a tenth of the wavelength
      {144, 16, 20, 4, 10, 6},   // no such construction
      {432, 16, 15, 1, 60, 6},   // dipole 60 mm: farther than 20 mm from every class
      {432, 16, 15, 1, 6, 60},   // element 60 mm
      {144, 16, 20, 1, 10, 0},   // no element diameter
  };
  for (const QelvoEntry& e : refused)
    EXPECT_FALSE(qelvoAntenna(e)) << e.frequency << " " << e.elements << " " << e.boomDiameter << " " << e.type << " "
                                  << e.dipoleDiameter << " " << e.elementDiameter;
}

TEST(NecDeck, SegmentsAreOddAndFollowTheWavelength) {
  struct Case {
    double length, wavelength;
    int perWavelength, segments;
  };
  for (const Case& c : {Case{1000, 2082, 40, 19}, Case{1041, 2082, 40, 21}, Case{1000, 2082, 80, 39},
                        Case{10, 2082, 40, 5}, Case{2082, 2082, 40, 41}}) {
    EXPECT_EQ(necSegments(c.length, c.wavelength, c.perWavelength), c.segments) << c.length;
  }
}

TEST(NecDeck, ThickWiresAskForTheExtendedKernel) {
  auto thin = qelvoAntenna({432, 16, 15, 1, 4, 4});     // segments of 8.7 radii
  auto thick = qelvoAntenna({432, 16, 15, 1, 12, 12});  // 8 radii would leave 5 segments
  ASSERT_TRUE(thin && thick);
  EXPECT_TRUE(cards(necDeck(thin->antenna), "EK").empty());
  EXPECT_EQ(cards(necDeck(thick->antenna), "EK").size(), 1u);
  for (const auto& gw : cards(necDeck(thick->antenna), "GW")) {
    const double length = realField(gw, 4) - realField(gw, 1), radius = realField(gw, 6);
    EXPECT_GE(length / std::stoi(gw.substr(5, 5)), 2 * radius) << gw;
  }
}

TEST(NecDeck, SegmentationKeepsToNecRules) {
  // 1296 MHz (wavelength 231.3 mm), a 110 mm element: the 19 segments asked
  // for where they are 8 radii long; else the most that are, while 9 or more
  // per half wave; else the extended kernel with segments of 2 radii.
  struct Case {
    double diameter;
    int segments;
    bool extended;
  };
  for (const Case& c :
       {Case{1, 19, false}, Case{2.5, 11, false}, Case{3, 9, false}, Case{3.5, 19, true}, Case{4.6, 19, true}}) {
    const NecSegmentation s = necSegmentation(110, c.diameter, 231.3, 40);
    EXPECT_EQ(s.segments, c.segments) << c.diameter;
    EXPECT_EQ(s.extendedKernel, c.extended) << c.diameter;
    EXPECT_TRUE(s.refusal.empty()) << c.diameter;
  }
  // Thicker than a hundredth of the wavelength, or too short for 5 segments.
  EXPECT_NE(necSegmentation(110, 4.7, 231.3, 40).refusal.find("hundredth"), std::string::npos);
  EXPECT_NE(necSegmentation(18, 4, 231.3, 40).refusal.find("fewer than 5"), std::string::npos);
}

TEST(NecDeck, ElementsTooThickForThinWiresRefuseTheDeckNamingThem) {
  std::string why = "stale";
  EXPECT_FALSE(qelvoAntenna({432, 16, 15, 1, 15, 6}, &why));  // dipole radius 7.5 mm, lambda 694 mm
  EXPECT_EQ(why.rfind("dipole is too thick", 0), 0u) << why;
  EXPECT_FALSE(qelvoAntenna({432, 16, 15, 1, 6, 15}, &why));
  EXPECT_EQ(why.rfind("reflector is too thick", 0), 0u) << why;
  EXPECT_FALSE(qelvoAntenna({144, 8, 20, 1, 10, 6}, &why));  // the dialogue's own refusal
  EXPECT_EQ(why, "");
  EXPECT_TRUE(qelvoAntenna({432, 16, 15, 1, 6, 6}, &why));
  NecAntenna a = qelvoAntenna({432, 16, 15, 1, 6, 6})->antenna;
  a.elements[5].diameterMm = 20;
  EXPECT_EQ(necRefusal(a).rfind("director 4 is too thick", 0), 0u) << necRefusal(a);
  EXPECT_EQ(necDeck(a), "");
}

}  // namespace
}  // namespace rfexport
