// Keeps the layers of the runtime as common/README.md draws them: its table says which folder
// may include which, and every `#include "..."` line of the runtime and the programs is checked
// against it; so is every header of the OS and every read of the environment, which only a row
// with `<os>` allows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace shelfmark {
namespace {

namespace fs = std::filesystem;

// Folder (or "*/main.cpp") -> the folders its files may include from, and "<os>" where they may
// talk to the operating system.
using IncludeRules = std::map<std::string, std::set<std::string>>;

constexpr const char* operatingSystem = "<os>";

// Collects the text between each pair of backquotes, without the quotes; a cell that has none
// gives an empty list. The regex iterator refers to both the cell and the pattern, so both must
// outlive the loop.
std::vector<std::string> backticked(const std::string& cell) {
  std::vector<std::string> names;
  static const std::regex name("`([^`]+)`");
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name); it != std::sregex_iterator();
       ++it) {
    names.push_back((*it)[1]);
  }
  return names;
}

// The rows of the table whose first cell names folders: | `a`, `b` | holds | `x`, `y` |.
IncludeRules readRules(std::istream& readme) {
  IncludeRules rules;
  std::string line;
  while (std::getline(readme, line)) {
    // The heading and the dashes under it have no backquote after the first bar, so they are
    // passed over along with the prose.
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    // Dropping the leading bar makes the first column cell 0. "| `a` | holds | `x` |" splits into
    // " `a` ", " holds " and " `x` "; with the bar kept, an empty cell would come first and shift
    // the allowed folders to index 3.
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (cells.size() < 3) continue;
    for (const std::string& folder : backticked(cells.front())) {
      // Rows that name the same folder add to one set instead of replacing each other.
      for (const std::string& allowed : backticked(cells[2])) rules[folder].insert(allowed);
    }
  }
  return rules;
}

// Used on files and on include paths alike, so both sides compare in one form:
// "common/host/drives.h" gives "common/host", and a bare "drives.h" gives an empty string.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A program's main.cpp has its own row; every other file goes by its folder.
const std::set<std::string>* rulesFor(const std::string& file, const IncludeRules& rules) {
  const std::string folder = folderOf(file);
  // Only a main.cpp directly in a top folder qualifies: "bookslip/main.cpp" takes the shared row,
  // "common/host/main.cpp" the row of "common/host". Without a shared row the folder's own row
  // decides. The pointer returned points into the rules, and null means no row.
  if (file == folder + "/main.cpp" && folder.find('/') == std::string::npos) {
    if (auto main = rules.find("*/main.cpp"); main != rules.end()) return &main->second;
  }
  auto row = rules.find(folder);
  return row == rules.end() ? nullptr : &row->second;
}

// The .h and .cpp files under `folder`, in the order of their names, so that a report reads
// the same every time.
std::vector<fs::path> sourceFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A header of the system rather than of the C++ standard library, or a read or change of the
// environment.
bool talksToTheOs(const std::string& line) {
  static const std::regex osHeader(
      R"(^\s*#\s*include\s*<(unistd|fcntl|dirent|pwd|grp|sched|termios|signal|poll|spawn|)"
      R"(pthread|semaphore|dlfcn|glob|fnmatch|libgen|syslog|utime|wait|malloc|mntent|netdb|)"
      R"((sys|linux|arpa|netinet|net|asm|bits)/[^>]+)\.h>)");
  static const std::regex environment(
      R"(\b(std::)?(secure_getenv|getenv|setenv|unsetenv|putenv|clearenv)\s*\()");
  const std::string code = line.substr(0, line.find("//"));
  return std::regex_search(code, osHeader) || std::regex_search(code, environment);
}

// "file:line: ..." for every include line the rules do not allow, for every line that talks to
// the OS where the rules do not allow it, and for every file whose folder has no row.
std::vector<std::string> includeViolations(const fs::path& root, const IncludeRules& rules,
                                           const std::vector<std::string>& checkedFolders) {
  std::vector<std::string> violations;
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const std::string& top : checkedFolders) {
    if (!fs::exists(root / top)) continue;
    for (const fs::path& path : sourceFiles(root / top)) {
      const std::string file = fs::relative(path, root).generic_string();
      const std::set<std::string>* allowed = rulesFor(file, rules);
      if (allowed == nullptr) {
        violations.push_back(file + ": its folder has no row in the include table");
        continue;
      }
      const bool mayTalkToTheOs = allowed->count(operatingSystem) != 0;
      std::ifstream in(path);
      std::string text;
      for (int number = 1; std::getline(in, text); ++number) {
        if (!mayTalkToTheOs && talksToTheOs(text)) {
          violations.push_back(file + ":" + std::to_string(number) + ": " + text + "  (the OS)");
          continue;
        }
        std::smatch match;
        if (!std::regex_search(text, match, include)) continue;
        const std::string included = match[1];
        const std::string from = folderOf(included);
        if (from == folderOf(file) || allowed->count(from) != 0) continue;
        violations.push_back(file + ":" + std::to_string(number) + ": " + text);
      }
    }
  }
  return violations;
}

const std::vector<std::string> kCheckedFolders = {"common",   "bookslip", "stockroll", "readreg",
                                                  "readslip", "prn2pdf",  "shelfmark", "marc"};

// Comparing one string with "" makes a failed expectation print every violation.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

TEST(IncludeRules, TheRuntimeAndTheProgramsKeepTheTableOfCommonReadme) {
  const fs::path root = SHELFMARK_SOURCE_DIR;
  std::ifstream readme(root / "common/README.md");
  ASSERT_TRUE(readme) << "common/README.md is missing";
  const IncludeRules rules = readRules(readme);
  ASSERT_EQ(rules.count("common/host"), 1u) << "the table was not read";
  ASSERT_EQ(rules.count("*/main.cpp"), 1u);
  ASSERT_EQ(rules.at("common/host").count(operatingSystem), 1u) << "the host's row lacks <os>";
  EXPECT_EQ(joined(includeViolations(root, rules, kCheckedFolders)), "");
}

// A small tree of its own, so that the check is seen to fail where it must.
class IncludeRulesTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root =
        fs::temp_directory_path() /
        ("shelfmark-include-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    std::stringstream table(
        "| folder | holds | may include |\n"
        "|---|---|---|\n"
        "| `common` | vocabulary | `common` |\n"
        "| `common/files` | files | `common` |\n"
        "| `common/host` | host | `common`, `common/files`, `<os>` |\n"
        "| `bookslip` | program | `common`, `common/files` |\n"
        "| `*/main.cpp` | main | `common`, `common/files`, `common/host` |\n");
    rules = readRules(table);
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  }
  std::string violations() { return joined(includeViolations(root, rules, kCheckedFolders)); }

  fs::path root;
  IncludeRules rules;
};

TEST_F(IncludeRulesTree, ALowerLayerIncludingTheHostIsNamedWithItsFileAndLine) {
  write("common/files/record_file.h",
        "#pragma once\n#include <string>\n#include \"common/host/drives.h\"\n");
  write("common/host/drives.h", "#pragma once\n#include \"common/files/record_file.h\"\n");
  EXPECT_EQ(violations(), "common/files/record_file.h:3: #include \"common/host/drives.h\"\n");
}

// The row of bookslip lacks the host, which the main.cpp row has. "bookslip/entry.h" is never
// written: only the path in the include line is judged, not whether the file exists.
TEST_F(IncludeRulesTree, OnlyAProgramsMainIncludesTheHost) {
  write("bookslip/main.cpp", "#include \"common/host/program_main.h\"\n");
  write("bookslip/entry.cpp", "#include \"common/files/record_file.h\"\n");
  EXPECT_EQ(violations(), "");
  write("bookslip/cards.cpp", "#include \"bookslip/entry.h\"\n#include \"common/host/tty.h\"\n");
  EXPECT_EQ(violations(), "bookslip/cards.cpp:2: #include \"common/host/tty.h\"\n");
}

TEST_F(IncludeRulesTree, TheOsOutsideTheHostIsNamedWithItsFileAndLine) {
  const std::string talks =
      "#include <cstdio>\n#include <sys/stat.h>\n#include <unistd.h>\n"
      "const char* home() { return std::getenv(\"HOME\"); }  // getenv( only in the host\n"
      "#include <string>\n";
  write("common/host/host_file_system.cpp", talks);
  write("common/files/drives.cpp", talks);
  write("bookslip/main.cpp", "#include \"common/host/program_main.h\"\n#include <fcntl.h>\n");
  write("bookslip/entry.cpp", "// reads no variable: getenv is the host's\n#include <vector>\n");
  EXPECT_EQ(violations(),
            "common/files/drives.cpp:2: #include <sys/stat.h>  (the OS)\n"
            "common/files/drives.cpp:3: #include <unistd.h>  (the OS)\n"
            "common/files/drives.cpp:4: const char* home() { return std::getenv(\"HOME\"); }  "
            "// getenv( only in the host  (the OS)\n"
            "bookslip/main.cpp:2: #include <fcntl.h>  (the OS)\n");
}

// The row for "common" does not cover its subfolders.
TEST_F(IncludeRulesTree, AFolderWithoutARowIsReported) {
  write("common/extra/thing.h", "#pragma once\n");
  EXPECT_EQ(violations(), "common/extra/thing.h: its folder has no row in the include table\n");
}

}  // namespace
}  // namespace shelfmark
