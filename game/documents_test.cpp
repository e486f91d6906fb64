// The documents a player reads beside the usage, held to the option table
// and the levels' policies so that they cannot fall out of step: both
// manuals (their synopsis and their options), the Windows zip's README.txt
// and README.md name every option, and every table of the levels in them
// says what the policies say.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/policy.h"
#include "game/options.h"
#include "testing/book_files.h"

namespace {

const std::string SOURCE = SOURCE_DIR;

// A manual's source with troff's escaped hyphens plain, as a reader sees them.
std::string manual(const std::string& name) {
  std::string page = read_file(SOURCE + "/packaging/" + name);
  for (std::size_t at; (at = page.find("\\-")) != std::string::npos;) page.erase(at, 1);
  return page;
}

// The section of a manual from its heading to the next one.
std::string section(const std::string& page, const std::string& heading) {
  const std::size_t start = page.find("\n.SH " + heading + "\n");
  if (start == std::string::npos) return "";
  return page.substr(start, page.find("\n.SH ", start + 1) - start);
}

struct Manual {
  const char* file;
  const char* synopsis;
  const char* options;
  const char* with_book;
  const char* without_book;
};
constexpr Manual MANUALS[] = {{"othello.6", "SYNOPSIS", "OPTIONS", "yes", "no"},
                              {"othello.ja.6", "書式", "オプション", "あり", "なし"}};

// A level's row as every table of levels has it.
std::string row(int level, const std::string& book, int midgame, int deeper, int exact) {
  return std::to_string(level) + " " + book + " " + std::to_string(midgame) + " " +
         std::to_string(deeper) + " " + std::to_string(exact);
}

std::vector<std::string> policy_rows(const std::string& with_book, const std::string& without_book) {
  std::vector<std::string> rows;
  for (const PlayPolicy& p : PLAY_POLICIES)
    rows.push_back(row(p.level, p.book || p.learned ? with_book : without_book, p.midgame_depth,
                       p.deeper_midgame_depth, p.exact_from));
  return rows;
}

TEST(Documents, ManualsNameEveryOptionInTheirSynopsisAndOptions) {
  for (const Manual& m : MANUALS) {
    const std::string page = manual(m.file);
    const std::string synopsis = section(page, m.synopsis), options = section(page, m.options);
    ASSERT_FALSE(synopsis.empty()) << m.file;
    ASSERT_FALSE(options.empty()) << m.file;
    for (const OptionSpec& option : game_options()) {
      const std::string name = std::string("--") + option.long_name;
      EXPECT_NE(std::string::npos, synopsis.find(name)) << m.file << " " << name;
      EXPECT_NE(std::string::npos, options.find(name)) << m.file << " " << name;
      if (option.short_name != '\0') {
        const std::string letter = std::string("-") + option.short_name;
        EXPECT_NE(std::string::npos, synopsis.find(letter + " |")) << m.file << " " << letter;
        EXPECT_NE(std::string::npos, options.find(letter + " \", \"")) << m.file << " " << letter;
      }
    }
  }
}

TEST(Documents, ReadmesNameEveryOption) {
  const std::string zip = read_file(SOURCE + "/packaging/README.txt");
  const std::string readme = read_file(SOURCE + "/README.md");
  for (const OptionSpec& option : game_options()) {
    const std::string name = std::string("--") + option.long_name;
    // README.txt's list of options: "  -x, --name" or "  --name" at the
    // start of a line.
    const std::string listed =
        "\n  " + (option.short_name != '\0' ? std::string("-") + option.short_name + ", " : "") + name;
    EXPECT_NE(std::string::npos, zip.find(listed)) << "README.txt " << listed;
    EXPECT_NE(std::string::npos, readme.find("| `" + name)) << "README.md " << name;
  }
}

TEST(Documents, EveryTableOfTheLevelsIsThePolicies) {
  for (const Manual& m : MANUALS) {
    const std::string page = manual(m.file);
    const std::size_t start = page.find("\n.TS\n"), end = page.find("\n.TE\n");
    ASSERT_NE(std::string::npos, start) << m.file;
    std::istringstream table(page.substr(start, end - start));
    std::vector<std::string> rows;
    const std::regex level_row("(\\d+)\\t([^\\t]+)\\t(\\d+)\\t(\\d+)\\t(\\d+)\\D*");
    std::smatch f;
    for (std::string line; std::getline(table, line);)
      if (std::regex_match(line, f, level_row))
        rows.push_back(row(std::stoi(f[1]), f[2], std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])));
    EXPECT_EQ(policy_rows(m.with_book, m.without_book), rows) << m.file;
  }
  std::istringstream zip(read_file(SOURCE + "/packaging/README.txt"));
  std::vector<std::string> rows;
  const std::regex level_row(" +(\\d+) +(yes|no) +(\\d+) +(\\d+) +(\\d+)\\r?");
  std::smatch f;
  for (std::string line; std::getline(zip, line);)
    if (std::regex_match(line, f, level_row))
      rows.push_back(row(std::stoi(f[1]), f[2], std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5])));
  EXPECT_EQ(policy_rows("yes", "no"), rows) << "README.txt";
}

}  // namespace
