// The PDF destination read back with pdfinfo and pdftotext: page sizes, every character at its
// column and line to within 0.2 mm, the same text as the printer file of the same job, one file
// per job, the offset, sheets of cards, and golden pictures of a card, a label row and a report
// page.

#include "common/host/pdf/pdf_printer_device.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "common/host/file_printer_device.h"
#include "common/host/pdf/pdf_document.h"
#include "common/host/pdf/pdf_job_writer.h"
#include "common/host/pdf/pdf_settings_from_environment.h"
#include "common/run_failure.h"
#include "common/screen/cp437.h"
#include "pdf_reading.h"

namespace shelfmark {
namespace {

namespace fs = std::filesystem;
using testing::pdfGridText;
using testing::pdfPageSizes;
using testing::pdfWords;
using testing::printedTextPages;

constexpr double toleranceMm = 0.2;
constexpr double tolerancePt = toleranceMm * paper::pointsPerMillimetre;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

fs::path sourceFile(const std::string& relative) {
  return fs::path(SHELFMARK_SOURCE_DIR) / relative;
}

std::tm fixedTime() {
  std::tm time{};
  time.tm_year = 2025 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 14;
  time.tm_hour = 9;
  time.tm_min = 30;
  time.tm_sec = 15;
  return time;
}

class PdfDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("shelfmark-pdf-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  PdfPrinterDevice device(paper::PdfSettings settings = {}) {
    return PdfPrinterDevice(
        folder, [settings](std::vector<std::string>&) { return settings; }, fixedTime);
  }

  // The bytes as one job, printed to PDF and to a printer file: the PDF's path.
  fs::path printJob(const std::string& bytes, const PrintJob& job,
                    paper::PdfSettings settings = {}) {
    PdfPrinterDevice pdfDevice = device(settings);
    FilePrinterDevice fileDevice((folder / "printer.prn").string());
    for (PrinterDevice* d :
         {static_cast<PrinterDevice*>(&pdfDevice), static_cast<PrinterDevice*>(&fileDevice)}) {
      d->beginJob(job);
      // In pieces of odd length, as the programs send a line or an item at a time.
      for (std::size_t at = 0; at < bytes.size(); at += 37) d->send(bytes.substr(at, 37));
      d->endJob();
      d->close();
    }
    return folder / pdfFileName(job, fixedTime());
  }

  fs::path folder;
};

// ---- the text and where it stands -------------------------------------------------------

struct GoldenJob {
  const char* golden;  // a printer file under tests/golden/
  PrintStock stock;
  paper::PrintOffset offset;
  int pages;
};

class PdfOfGoldenJob : public PdfDeviceTest, public ::testing::WithParamInterface<GoldenJob> {};

TEST_P(PdfOfGoldenJob, HasTheFilesTextWithEveryCharacterOnItsGridPlace) {
  const GoldenJob& c = GetParam();
  const std::string bytes = readFile(sourceFile(std::string("tests/golden/") + c.golden));
  paper::PdfSettings settings;
  settings.offset = c.offset;
  const fs::path pdfPath = printJob(bytes, {"TEST", "job", c.stock}, settings);
  const std::string printerFile = readFile(folder / "printer.prn");
  ASSERT_EQ(printerFile, bytes);

  const paper::Stationery form = paper::stationeryFor(c.stock);
  const auto sizes = pdfPageSizes(pdfPath.string());
  ASSERT_EQ(static_cast<int>(sizes.size()), c.pages);
  for (const auto& size : sizes) {
    EXPECT_NEAR(size.width, form.width, 0.01);
    EXPECT_NEAR(size.height, form.height, 0.01);
  }
  std::vector<std::string> misplaced;
  const auto pdfText = pdfGridText(pdfWords(pdfPath.string()), c.pages, form.linesPerPage,
                                   form.firstColumnX + c.offset.leftMm * paper::pointsPerMillimetre,
                                   c.offset.topMm * paper::pointsPerMillimetre, tolerancePt,
                                   misplaced, edgeLineShiftLimit());
  EXPECT_EQ(misplaced, std::vector<std::string>{});
  EXPECT_EQ(pdfText, printedTextPages(printerFile, form.linesPerPage));
}

INSTANTIATE_TEST_SUITE_P(
    Stationery, PdfOfGoldenJob,
    ::testing::Values(
        GoldenJob{"cards/test_card.prn", PrintStock::Card, {}, 1},
        GoldenJob{"cards/dewey_three_tracings.prn", PrintStock::Card, {2.5, -1.5}, 6},
        // A category too long for its room: the card grows a line, the next ones shift.
        GoldenJob{"cards/ten_character_category.prn", PrintStock::Card, {}, 5},
        // Seven lines: the seventh, a line end alone, is paper passed over, no page.
        GoldenJob{"labels/long_acquisition_code.prn", PrintStock::Label, {-1, 0.8}, 1},
        GoldenJob{"labels/biography_row.prn", PrintStock::Label, {}, 1},
        GoldenJob{"readslip/two_patrons.prn", PrintStock::Card, {}, 4},
        GoldenJob{"readreg/twelve_patrons.prn", PrintStock::Fanfold, {1, 1}, 2},
        // No eject between its pages: a page runs on into the next.
        GoldenJob{"stockroll/03_regional_northwest_non_fiction.prn", PrintStock::Fanfold, {}, 1},
        GoldenJob{"stockroll/15_summary_sheet.prn", PrintStock::Fanfold, {}, 1}),
    [](const auto& info) {
      std::string name = info.param.golden;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name.substr(0, name.size() - 4);
    });

// The text a reader takes from the PDF is what the font's own character map says of each glyph,
// so every printable byte is read back here, not only those beyond ASCII.
TEST_F(PdfDeviceTest, DrawsEveryCodePage437CharacterInOneEmbeddedFont) {
  std::string bytes;
  for (int byte = 33; byte < 255; ++byte) {  // 255 is the no-break blank: it shows nothing
    bytes += static_cast<char>(byte);
    if (byte % 32 == 31) bytes += "\r\n";
  }
  bytes += "\r\n";
  const fs::path pdfPath = printJob(bytes, {"TEST", "glyphs", PrintStock::Fanfold});
  std::vector<std::string> misplaced;
  const paper::Stationery form = paper::stationeryFor(PrintStock::Fanfold);
  EXPECT_EQ(
      pdfGridText(pdfWords(pdfPath.string()), 1, 66, form.firstColumnX, 0, tolerancePt, misplaced),
      printedTextPages(bytes, 66));
  EXPECT_EQ(misplaced, std::vector<std::string>{});
  const std::string fonts = testing::commandOutput("pdffonts '" + pdfPath.string() + "'");
  EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << "a font not embedded:\n" << fonts;

  // The font has a glyph of its own for each of them, so none is drawn as a missing one.
  FcInit();
  int faces = 0;
  FcPattern* face = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(printerFontFile().c_str()), 0,
                                    nullptr, &faces);
  ASSERT_NE(face, nullptr) << printerFontFile();
  FcCharSet* charset = nullptr;
  ASSERT_EQ(FcPatternGetCharSet(face, FC_CHARSET, 0, &charset), FcResultMatch);
  for (int byte = 32; byte < 256; ++byte) {
    EXPECT_TRUE(FcCharSetHasChar(charset, cp437ToUnicode(byte))) << byte;
  }
  FcPatternDestroy(face);
}

// ---- jobs and files ----------------------------------------------------------------------

TEST_F(PdfDeviceTest, WritesEachJobToAFileOfItsOwnAndReportsThem) {
  PdfPrinterDevice pdfDevice = device();
  pdfDevice.beginJob({"BOOKSLIP", "test-card", PrintStock::Card, true});
  pdfDevice.send("      Top\r\n");
  pdfDevice.endJob();
  pdfDevice.beginJob({"BOOKSLIP", "test-card", PrintStock::Card, true});  // the same second
  pdfDevice.send("      Top\r\n");
  pdfDevice.endJob();
  pdfDevice.beginJob({"BOOKSLIP", "empty", PrintStock::Card});  // sends nothing: no file
  pdfDevice.endJob();
  pdfDevice.beginJob({"BOOKSLIP", "labels", PrintStock::Label});
  pdfDevice.send(std::string(13 * 6, '\n') + "x");
  pdfDevice.close();  // ends the open job

  const std::string base = (folder / "BOOKSLIP-").string();
  EXPECT_EQ(pdfDevice.printedReport(),
            (std::vector<std::string>{
                // The folder's path is long: each count on a line of its own.
                base + "test-card-20250314-093015.pdf:", "  1 card, 11 bytes printed",
                base + "test-card-20250314-093015-2.pdf:", "  1 card, 11 bytes printed",
                base + "labels-20250314-093015.pdf:", "  14 label rows, 79 bytes printed"}));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 3u);
  EXPECT_EQ(pdfPageSizes(base + "labels-20250314-093015.pdf").size(), 14u);
}

// The lines after the run name each PDF by its whole path, a folder named from the working
// directory too, and fit the terminal's 80 columns, their counts grouped in thousands.
TEST_F(PdfDeviceTest, ItsLinesNameEachPdfWholeWithinEightyColumns) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  PdfPrinterDevice nearby(
      ".", [](std::vector<std::string>&) { return paper::PdfSettings{}; }, fixedTime);
  nearby.beginJob({"TEST", "job", PrintStock::Fanfold});
  for (int line = 0; line < 20; ++line) nearby.send(std::string(78, 'x') + "\r\n");
  nearby.close();
  fs::current_path(before);
  const fs::path pdf = folder / "TEST-job-20250314-093015.pdf";
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_EQ(nearby.printedReport(),
            linesWithin80(pdf.string() + ":", " ", "1 page, 1,600 bytes printed"));

  // Past three files, where they are and how many; the long folder on a line of its own.
  PdfPrinterDevice many = device();
  for (int job = 0; job < 4; ++job) {
    many.beginJob({"TEST", "job", PrintStock::Fanfold});
    many.send("x\r\n");
    many.endJob();
  }
  ASSERT_GT(folder.string().size(), 80u - std::string("Printed 4 PDF files in ").size());
  EXPECT_EQ(many.printedReport(),
            (std::vector<std::string>{"Printed 4 PDF files in", "  " + folder.string()}));
}

TEST_F(PdfDeviceTest, ShowsTheOffsetOnATestCardOnly) {
  paper::PdfSettings settings;
  settings.offset = {1.5, -2};
  const fs::path testCard =
      printJob("      Top\r\n", {"READSLIP", "test-card", PrintStock::Card, true}, settings);
  const fs::path cards =
      printJob("      Top\r\n", {"READSLIP", "cards", PrintStock::Card}, settings);
  const std::string note = "Printer offset LEFT,TOP = 1.5,-2.0 mm";
  EXPECT_NE(testing::commandOutput("pdftotext '" + testCard.string() + "' -").find(note),
            std::string::npos);
  EXPECT_EQ(testing::commandOutput("pdftotext '" + cards.string() + "' -").find("offset"),
            std::string::npos);
}

TEST_F(PdfDeviceTest, PutsCardsOnASheetFromItsFirstFreePlace) {
  paper::PdfSettings settings;
  settings.cardSheet = {paper::findSheetLayout("letter-cards"), 3};
  std::string bytes;
  for (const char* name : {"ONE", "TWO", "THREE"}) {
    bytes += std::string("      ") + name + "\r\n" + std::string(17, '\n');
  }
  const fs::path pdfPath = printJob(bytes, {"TEST", "cards", PrintStock::Card}, settings);
  const auto sizes = pdfPageSizes(pdfPath.string());
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0].width, 612, 0.01);
  EXPECT_NEAR(sizes[0].height, 792, 0.01);
  // Column 7 of a card 1.75 inch from the sheet's edge; line 1 of the card in place 3, 1 and 2.
  struct Expected {
    int page;
    const char* text;
    double cardTop;
  };
  const Expected expected[] = {{1, "ONE", 72 + 432}, {2, "TWO", 72}, {2, "THREE", 72 + 216}};
  const auto words = pdfWords(pdfPath.string());
  ASSERT_EQ(words.size(), 3u);
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(words[i].page, expected[i].page);
    EXPECT_EQ(words[i].text, expected[i].text);
    EXPECT_NEAR(words[i].xMin, 126 + 3 * paper::columnPitch, tolerancePt);
    EXPECT_NEAR((words[i].yMin + words[i].yMax) / 2, expected[i].cardTop + 6, tolerancePt);
  }
}

TEST_F(PdfDeviceTest, FailsAsAPrinterThatCannotBeHad) {
  PdfPrinterDevice badSetting(
      folder.string(),
      [](std::vector<std::string>& problems) {
        problems.emplace_back("SHELFMARK_PRINTER_OFFSET=2");
        return paper::PdfSettings{};
      },
      fixedTime);
  badSetting.beginJob({"BOOKSLIP", "cards", PrintStock::Card});
  try {
    badSetting.send("x");
    ADD_FAILURE() << "printed with a setting it cannot take";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.message(), "Device unavailable");
  }
  EXPECT_EQ(badSetting.printedReport(),
            std::vector<std::string>{"printer setting not taken: SHELFMARK_PRINTER_OFFSET=2"});

  PdfPrinterDevice noFolder((folder / "missing").string(),
                            [](std::vector<std::string>&) { return paper::PdfSettings{}; },
                            fixedTime);
  try {
    noFolder.send("x");
    ADD_FAILURE() << "printed into a folder that is not there";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.message(), "Device unavailable");
  }
}

// The files in the folder by name, and whether each is a PDF a reader opens.
std::vector<std::string> folderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool isTemporaryName(const std::string& name) {
  static const std::regex temporary(R"(^\.pdf-[0-9]+-[0-9]+\.tmp$)");
  return std::regex_match(name, temporary);
}

// A job is drawn under a temporary name that carries the process's id and takes its own name
// when it ends whole; a job cut short by a break or a hang-up (the device closed in the middle
// of it) ends whole too, with what it drew.
TEST_F(PdfDeviceTest, DrawsAJobUnderATemporaryNameAndNamesItWhenItEnds) {
  for (const bool endedByClose : {false, true}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    PdfPrinterDevice pdfDevice = device();
    pdfDevice.beginJob({"BOOKSLIP", "cards", PrintStock::Card});
    pdfDevice.send("      ONE\r\n" + std::string(17, '\n') + "      TWO\r\n");
    const std::vector<std::string> drawing = folderNames(folder);
    ASSERT_EQ(drawing.size(), 1u);
    EXPECT_TRUE(isTemporaryName(drawing[0])) << drawing[0];
    EXPECT_NE(drawing[0].find("-" + std::to_string(getpid()) + "-"), std::string::npos);
    if (endedByClose) {
      pdfDevice.close();
    } else {
      pdfDevice.endJob();
    }
    const std::string name = "BOOKSLIP-cards-20250314-093015.pdf";
    EXPECT_EQ(folderNames(folder), std::vector<std::string>{name});
    EXPECT_EQ(pdfPageSizes((folder / name).string()).size(), 2u);
    EXPECT_NE(testing::commandOutput("pdftotext '" + (folder / name).string() + "' -").find("TWO"),
              std::string::npos);
  }
}

// A killed program leaves only the temporary file, which a later start can tell from a PDF.
TEST_F(PdfDeviceTest, AKilledJobLeavesOnlyItsTemporaryFile) {
  EXPECT_EXIT(
      {
        PdfPrinterDevice pdfDevice = device();
        pdfDevice.beginJob({"STOCKROLL", "report", PrintStock::Fanfold});
        for (int page = 0; page < 20; ++page) pdfDevice.send(std::string(60, 'x') + "\r\n\f");
        std::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  const std::vector<std::string> left = folderNames(folder);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(isTemporaryName(left[0])) << left[0];
}

// A full disk (here the file size limit) cannot take a whole PDF: the job fails with "Disk full"
// and leaves nothing that would pass for one, nor the room it took. In a process of its own, for
// the limit: its exit status 3 when the job failed so and said so.
void printReportOverTheLimit(PdfPrinterDevice pdfDevice, const fs::path& folder) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &small);
  pdfDevice.beginJob({"STOCKROLL", "report", PrintStock::Fanfold});
  std::string failed;
  try {
    for (int page = 0; page < 20; ++page) {
      pdfDevice.send("Page " + std::to_string(page) + " of a report\r\n\f");
    }
    pdfDevice.endJob();
  } catch (const RunFailure& failure) {
    failed = failure.message();
  }
  try {
    pdfDevice.close();  // as the program's end does, after a failed send
  } catch (const RunFailure&) {
  }
  const std::vector<std::string> said = pdfDevice.printedReport();
  const bool reported =
      said == std::vector<std::string>{folder.string() + "/STOCKROLL-report-20250314-093015.pdf",
                                       "  not written: Disk full"};
  std::_Exit(failed == "Disk full" && reported ? 3 : 4);
}

TEST_F(PdfDeviceTest, AJobOnAFullDiskLeavesNoFile) {
  EXPECT_EXIT(printReportOverTheLimit(device(), folder), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{});
}

// Every form the job counts is a page of the PDF, one that has nothing visible drawn on it (a
// blank, the last card of a sheet) as well as any.
TEST_F(PdfDeviceTest, EveryCountedFormIsInThePdf) {
  struct Case {
    const char* name;
    std::string bytes;
    PrintStock stock;
    paper::SheetChoice sheet;
    const char* counted;
    std::size_t pdfPages;
  };
  const std::string card = std::string(17, '\n');
  const Case cases[] = {
      {"blank last page", "A\r\n\x0c\r\n \r\n", PrintStock::Fanfold, {}, "2 pages", 2},
      {"blank only page", " \r\n", PrintStock::Fanfold, {}, "1 page", 1},
      {"blank last card on a sheet of its own",
       "ONE\r\n" + card + "TWO\r\n" + card + "THREE\r\n" + card + " \r\n" + card,
       PrintStock::Card,
       {paper::findSheetLayout("letter-cards"), 1},
       "4 cards on 2 sheets",
       2},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    paper::PdfSettings settings;
    settings.cardSheet = c.sheet;
    PdfPrinterDevice pdfDevice = device(settings);
    pdfDevice.beginJob({"TEST", "job", c.stock});
    pdfDevice.send(c.bytes);
    pdfDevice.endJob();
    const fs::path path = folder / "TEST-job-20250314-093015.pdf";
    // The folder's path is long: the path, then the counts on a line of their own.
    const std::vector<std::string> said = pdfDevice.printedReport();
    EXPECT_EQ(said,
              (std::vector<std::string>{path.string() + ":", std::string("  ") + c.counted + ", " +
                                                                 std::to_string(c.bytes.size()) +
                                                                 " bytes printed"}))
        << c.name;
    EXPECT_EQ(pdfPageSizes(path.string()).size(), c.pdfPages) << c.name;
  }
}

// The dark pixels of the PDF's first page, drawn at 300 dots per inch (a column 30 dots wide, a
// line 50 dots high, so that one text drawn on two lines falls on the pixels alike).
long inkOfFirstPage(const fs::path& pdf) {
  const fs::path drawn = pdf.parent_path() / "ink";
  testing::commandOutput("pdftoppm -r 300 -gray -singlefile -f 1 -l 1 '" + pdf.string() + "' '" +
                         drawn.string() + "'");
  std::istringstream picture(readFile(drawn.string() + ".pgm"));
  std::string magic;
  int width = 0, height = 0, most = 0;
  picture >> magic >> width >> height >> most;
  picture.get();
  EXPECT_EQ(magic, "P5");
  long ink = 0;
  for (long pixel = 0; pixel < static_cast<long>(width) * height; ++pixel) {
    if (picture.get() < most / 2) ++ink;
  }
  return ink;
}

// A character on a form's first or last line is drawn whole: the tops of accented capitals, the
// descenders and the underscore, the box drawing that fills the whole line, as much ink as on a
// line in the middle of the form (to within the shading of a row of dots where the ink meets
// the edge: a glyph cut off lacks some 7 per cent of it).
TEST_F(PdfDeviceTest, DrawsTheCharactersOfTheFormsEdgeLinesWhole) {
  struct Case {
    PrintStock stock;
    const char* text;  // code page 437
    int edgeLine;      // from 1
    int middleLine;
  };
  const Case cases[] = {
      {PrintStock::Label, "_gjpy|\xB3\xC4\xDB", 6, 3},
      {PrintStock::Label, "\x90\x8F\xB3\xDB", 1, 3},
      {PrintStock::Card, "\x90\x8F\xB3\xDB", 1, 5},
      {PrintStock::Card, "_gjpy|\xB3\xDB", 18, 5},
      {PrintStock::Fanfold, "\x90\x8F\xDB", 1, 10},
      {PrintStock::Fanfold, "_gjpy|\xDB", 66, 10},
  };
  for (const Case& c : cases) {
    long ink[2] = {0, 0};
    for (int which = 0; which < 2; ++which) {
      fs::remove_all(folder);
      fs::create_directories(folder);
      const int line = which == 0 ? c.edgeLine : c.middleLine;
      std::string bytes;
      for (int before = 1; before < line; ++before) bytes += "\r\n";
      bytes += std::string(10, ' ') + c.text + "\r\n";
      ink[which] = inkOfFirstPage(printJob(bytes, {"TEST", "edge", c.stock}));
    }
    EXPECT_GT(ink[1], 0);
    EXPECT_LT(edgeLineShiftLimit(), 0.5 * paper::pointsPerMillimetre)
        << "an edge line moves little";
    EXPECT_NEAR(ink[0], ink[1], ink[1] / 50.0)
        << "line " << c.edgeLine << " of stock " << static_cast<int>(c.stock) << " against line "
        << c.middleLine;
  }
}

// The settings file with a comment after its value, the environment over it: each taken, and a
// label row wider than the sheet they choose together is a setting not taken.
TEST_F(PdfDeviceTest, SettingsOfFileAndEnvironmentAreCheckedTogether) {
  setenv("SHELFMARK_HOME", folder.c_str(), 1);
  std::ofstream(folder / "printer.conf") << "label-sheet = letter-labels:4  # ten rows\n";
  setenv("SHELFMARK_LABEL_WIDTH", "190", 1);
  std::vector<std::string> problems;
  const paper::PdfSettings fits = pdfSettingsFromEnvironment(problems);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(fits.labelSheet.start, 4);
  EXPECT_EQ(fits.labelWidthMm, 190);
  setenv("SHELFMARK_LABEL_WIDTH", "400", 1);
  pdfSettingsFromEnvironment(problems);
  EXPECT_EQ(problems,
            std::vector<std::string>{"label-width = 400 is wider than a letter-labels sheet"});
  unsetenv("SHELFMARK_LABEL_WIDTH");
  unsetenv("SHELFMARK_HOME");
}

// A report page of 60 numbered lines and its form feed.
std::string reportPage(int number) {
  std::string page;
  for (int line = 1; line <= 60; ++line) {
    page += "Page " + std::to_string(number) + " line " + std::to_string(line) +
            "  ABDENOVA  Macmillan  1937  12/20/97  89.59\r\n";
  }
  return page + "\f";
}

struct FullDiskJob {
  const char* name;
  int pages;
  bool stopsWhilePrinting;  // the writer holds back less than the job: a send fails
};

class PdfOnAFullDisk : public ::testing::TestWithParam<FullDiskJob> {};

TEST_P(PdfOnAFullDisk, FailsAsDiskFull) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const FullDiskJob& c = GetParam();
  // The job's writer on the device that is always full.
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  PdfJobWriter writer(fd, PrintStock::Fanfold, {}, false);
  int sent = 0;
  try {
    for (; sent < c.pages; ++sent) writer.send(reportPage(sent + 1));
    writer.finish();
    ADD_FAILURE() << "a full disk took the PDF";
  } catch (const RunFailure& failure) {
    EXPECT_EQ(failure.message(), "Disk full");
  }
  EXPECT_EQ(sent < c.pages, c.stopsWhilePrinting) << sent << " pages sent";
}

INSTANTIATE_TEST_SUITE_P(Jobs, PdfOnAFullDisk,
                         ::testing::Values(FullDiskJob{"ShortJobAtItsEnd", 3, false},
                                           FullDiskJob{"LongJobAtASend", 2000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A job given up before its end (the writer goes without finish) keeps what it was sent: the
// pages the paper left, in a file that readers open.
TEST_F(PdfDeviceTest, KeepsTheFinishedPagesOfAJobGivenUp) {
  const fs::path path = folder / "given-up.pdf";
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    PdfJobWriter writer(fd, PrintStock::Fanfold, {}, false);
    for (int page = 1; page <= 40; ++page) writer.send(reportPage(page));
    writer.send("half a page\r\n");
  }
  EXPECT_EQ(pdfPageSizes(path.string()).size(), 40u);
  const std::string text =
      testing::commandOutput("pdftotext -f 40 -l 40 '" + path.string() + "' -");
  EXPECT_NE(text.find("Page 40 line 60"), std::string::npos) << text;
}

// ---- golden pictures ---------------------------------------------------------------------

struct GoldenPicture {
  const char* picture;  // under tests/golden/pdf/
  const char* printed;  // the printer file under tests/golden/ it is drawn from
  PrintStock stock;
  int page;  // of the PDF
};

class PdfPicture : public PdfDeviceTest, public ::testing::WithParamInterface<GoldenPicture> {};

// Checked by eye once against the layout tables; SHELFMARK_UPDATE_GOLDEN=1 draws them anew.
TEST_P(PdfPicture, LooksAsItDidWhenCheckedByEye) {
  const GoldenPicture& c = GetParam();
  const fs::path pdfPath =
      printJob(readFile(sourceFile(std::string("tests/golden/") + c.printed)), {"T", "p", c.stock});
  const fs::path drawn = folder / "page";
  const std::string page = std::to_string(c.page);
  testing::commandOutput("pdftoppm -r 100 -gray -png -singlefile -f " + page + " -l " + page +
                         " '" + pdfPath.string() + "' '" + drawn.string() + "'");
  const fs::path golden = sourceFile(std::string("tests/golden/pdf/") + c.picture);
  const std::string picture = readFile(drawn.string() + ".png");
  ASSERT_FALSE(picture.empty());
  const char* update = std::getenv("SHELFMARK_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << picture;
  }
  EXPECT_TRUE(readFile(golden) == picture)
      << "page " << page << " no longer looks like " << golden << "; it is now " << drawn << ".png";
}

INSTANTIATE_TEST_SUITE_P(
    Stationery, PdfPicture,
    ::testing::Values(
        // The shelf-list card of a large-print paperback: "sl" and "pb" at its right edge.
        GoldenPicture{"catalogue_card.png", "cards/fiction_no_tracings.prn", PrintStock::Card, 3},
        GoldenPicture{"label_row.png", "labels/biography_row.prn", PrintStock::Label, 1},
        GoldenPicture{"report_page.png", "stockroll/06_adult_fiction.prn", PrintStock::Fanfold, 1}),
    [](const auto& info) {
      std::string name = info.param.picture;
      return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace shelfmark
