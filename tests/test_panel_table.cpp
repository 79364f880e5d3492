// The table of panels against those who read it: the click turns, the stage
// sources' tokens and the help page's panel tables in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "field/PanelCodes.h"
#include "field/PanelEdits.h"
#include "kit/StageSource.h"

namespace quillane {
namespace {

using namespace panel;

// A click turns exactly the panels the table calls clickable, within their own kind.
TEST(PanelTable, ClicksTurnExactlyTheClickablePanelsWithinTheirKind) {
  for (int c = 0; c < 256; ++c) {
    TMap map{};
    MapSet(map, 3, 4, static_cast<Code>(c));
    bool changed = false;
    TurnAnticlockwise(3, 4, map, changed);
    EXPECT_EQ(changed, Info(static_cast<Code>(c)).Clickable) << "code " << c;
    EXPECT_EQ(KindOf(MapGet(map, 3, 4)), KindOf(static_cast<Code>(c))) << "code " << c;
    if (!changed) continue;
    TurnClockwise(3, 4, map, changed);
    EXPECT_EQ(MapGet(map, 3, 4), c) << "a turn there and back changes code " << c;
  }
}

// Every panel the palette offers has a two-character token of its own that the
// stage sources read back; every other code is written as its number.
TEST(PanelTable, TokensAreUniqueAndReadBack) {
  std::set<std::string> seen;
  for (int c = 0; c < 256; ++c) {
    const auto code = static_cast<Code>(c);
    const std::string token(stages::Mnemonic(code));
    if (!Info(code).Placeable) {
      EXPECT_TRUE(token.empty()) << "code " << c;
      EXPECT_EQ(stages::CodeOfToken(std::to_string(c)), code);
      continue;
    }
    EXPECT_EQ(token.size(), 2u) << "code " << c;
    EXPECT_TRUE(seen.insert(token).second) << "token " << token << " twice";
    EXPECT_EQ(stages::CodeOfToken(token), code) << token;
    EXPECT_NE(Info(code).Name, nullptr) << "code " << c;
    EXPECT_NE(Info(code).ShortName, nullptr) << "code " << c;
  }
}

// The help page's panel tables: each row's panel codes, in the order of the page.
std::vector<std::set<int>> HelpPanelRows(const std::string& file) {
  std::ifstream in(std::string(QUILLANE_SOURCE_DIR) + "/help/" + file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  const auto from = page.find("<section id=\"panels\">");
  const auto to = page.find("</section>", from);
  std::vector<std::set<int>> rows;
  if (from == std::string::npos || to == std::string::npos) return rows;
  const std::string section = page.substr(from, to - from);
  const std::regex row("<tr>([\\s\\S]*?)</tr>"), image("images/panel-([0-9]+)\\.png");
  for (auto r = std::sregex_iterator(section.begin(), section.end(), row); r != std::sregex_iterator(); ++r) {
    const std::string cells = (*r)[1];
    std::set<int> codes;
    for (auto i = std::sregex_iterator(cells.begin(), cells.end(), image); i != std::sregex_iterator(); ++i)
      codes.insert(std::stoi((*i)[1]));
    if (!codes.empty()) rows.push_back(codes);
  }
  return rows;
}

// Both editions of the help page show every panel the palette offers, and each
// kind of the table whole in one row.
TEST(PanelTable, HelpPagesShowEveryPlaceablePanelWithItsKind) {
  for (const char* file : {"help.htm", "help-ja.htm"}) {
    SCOPED_TRACE(file);
    const auto rows = HelpPanelRows(file);
    ASSERT_FALSE(rows.empty());
    std::set<int> shown;
    std::map<Kind, int> rowOfKind;
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (int c : rows[i]) {
        ASSERT_TRUE(c >= 0 && c < 256);
        EXPECT_TRUE(Info(static_cast<Code>(c)).Placeable) << "the help shows code " << c;
        EXPECT_TRUE(shown.insert(c).second) << "the help shows code " << c << " twice";
        const auto [at, fresh] = rowOfKind.emplace(KindOf(static_cast<Code>(c)), static_cast<int>(i));
        EXPECT_EQ(at->second, static_cast<int>(i)) << "the " << InfoOf(at->first).Plural << " are split over two rows";
        (void)fresh;
      }
    for (int c = 0; c < 256; ++c) {
      if (Info(static_cast<Code>(c)).Placeable) {
        EXPECT_TRUE(shown.count(c)) << "the help lacks " << Info(static_cast<Code>(c)).Name;
      }
    }
  }
}

}  // namespace
}  // namespace quillane
