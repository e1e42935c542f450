// Writes a large record file for the benchmarks: patron records
//   "LAST","FIRST","CARD","EXP","ADDRESS","CITY","ST",ZIP,"PHONE"
// or accession register records of 11 quoted fields, each line ended by CR LF. Names come in
// mixed case (Smith, SMITH, smith, McDonald) so that the sort's case folding is exercised, and
// the same seed always gives the same file.
//
//   generate_records patron|access LINES SEED OUTPUT

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bench/generator.h"

namespace {

using shelfmark::bench::Random;

// Builds each line in memory from word tables and random digits, then writes it whole. main picks
// appendPatron or appendAccession by the kind asked for, and both share the helpers for names,
// digits, dates and quoting. The helpers only append to the string they are given, so main empties
// the line before each record and adds the line end after it. One Random runs through all of them,
// so the order of the draws is part of the output: a new or moved draw changes what follows for
// the same seed.
constexpr std::string_view surnames[] = {
    "Smith",     "Johnson",    "Williams",  "Brown",      "Jones",      "Miller",     "Davis",
    "Garcia",    "Rodriguez",  "Wilson",    "Martinez",   "Anderson",   "Taylor",     "Thomas",
    "Hernandez", "Moore",      "Martin",    "Jackson",    "Thompson",   "White",      "Lopez",
    "Lee",       "Gonzalez",   "Harris",    "Clark",      "Lewis",      "Robinson",   "Walker",
    "Perez",     "Hall",       "Young",     "Allen",      "Sanchez",    "Wright",     "King",
    "Scott",     "Green",      "Baker",     "Adams",      "Nelson",     "Hill",       "Ramirez",
    "Campbell",  "Mitchell",   "Roberts",   "Carter",     "Phillips",   "Evans",      "Turner",
    "Torres",    "Parker",     "Collins",   "Edwards",    "Stewart",    "Flores",     "Morris",
    "Nguyen",    "Murphy",     "Rivera",    "Cook",       "Rogers",     "Morgan",     "Peterson",
    "Cooper",    "Reed",       "Bailey",    "Bell",       "Gomez",      "Kelly",      "Howard",
    "Ward",      "Cox",        "Diaz",      "Richardson", "Wood",       "Watson",     "Brooks",
    "Bennett",   "Gray",       "James",     "Reyes",      "Cruz",       "Hughes",     "Price",
    "Myers",     "Long",       "Foster",    "Sanders",    "Ross",       "Morales",    "Powell",
    "Sullivan",  "Russell",    "Ortiz",     "Jenkins",    "Gutierrez",  "Perry",      "Butler",
    "Barnes",    "Fisher",     "Henderson", "Coleman",    "Simmons",    "Patterson",  "Jordan",
    "Reynolds",  "Hamilton",   "Graham",    "Kim",        "Gonzales",   "Alexander",  "Ramos",
    "Wallace",   "Griffin",    "West",      "Cole",       "Hayes",      "Chavez",     "Gibson",
    "Bryant",    "Ellis",      "Stevens",   "Murray",     "Ford",       "Marshall",   "Owens",
    "McDonald",  "Harrison",   "Ruiz",      "Kennedy",    "Wells",      "Alvarez",    "Woods",
    "Mendoza",   "Castillo",   "Olson",     "Webb",       "Washington", "Tucker",     "Freeman",
    "Burns",     "Henry",      "Vasquez",   "Snyder",     "Simpson",    "Crawford",   "Jimenez",
    "Porter",    "Mason",      "Shaw",      "Gordon",     "Wagner",     "Hunter",     "Romero",
    "Hicks",     "Dixon",      "Hunt",      "Palmer",     "Robertson",  "Black",      "Holmes",
    "Stone",     "Meyer",      "Boyd",      "Mills",      "Warren",     "Fox",        "Rose",
    "Rice",      "Moreno",     "Schmidt",   "Patel",      "Ferguson",   "Nichols",    "Herrera",
    "Medina",    "Ryan",       "Fernandez", "Weaver",     "Daniels",    "Stephens",   "Gardner",
    "Payne",     "Kelley",     "Dunn",      "Pierce",     "Arnold",     "Tran",       "Spencer",
    "Peters",    "Hawkins",    "Grant",     "Hansen",     "Castro",     "Hoffman",    "Hart",
    "Elliott",   "Cunningham", "Knight",    "Bradley",    "O'Brien",    "de la Cruz", "Van Dyke",
    "MacLeod",   "St. John",   "DuBois",    "LeBlanc",    "vanderMeer", "d'Amato",    "Ng"};

constexpr std::string_view syllables[] = {
    "ab",  "ber", "car", "den",  "el",   "fal",  "gar",  "hol", "in",  "jor", "kel", "lan", "mar",
    "nor", "ol",  "pen", "quin", "ros",  "sal",  "tor",  "ul",  "van", "wes", "yor", "zan", "ston",
    "ley", "ton", "son", "man",  "ford", "wick", "berg", "ski", "ez",  "ini", "ova", "sen"};

constexpr std::string_view firstNames[] = {
    "Mary",     "Patricia", "Linda",     "Barbara", "Elizabeth", "Jennifer", "Maria",   "Susan",
    "Margaret", "Dorothy",  "Lisa",      "Nancy",   "Karen",     "Betty",    "Helen",   "Sandra",
    "James",    "John",     "Robert",    "Michael", "William",   "David",    "Richard", "Charles",
    "Joseph",   "Thomas",   "Chris",     "Daniel",  "Paul",      "Mark",     "Donald",  "George",
    "Ann",      "Jo",       "Al",        "Ed",      "Bea",       "Kenneth",  "Steven",  "Edward",
    "Brian",    "Ronald",   "Anthony",   "Kevin",   "Jason",     "Jeff",     "Amy",     "Angela",
    "Melissa",  "Deborah",  "Stephanie", "Rebecca", "Laura",     "Sharon",   "Cynthia", "Kathleen"};

constexpr std::string_view streets[] = {
    "Maple",  "Oak",      "Elm",      "Main",      "Church", "Park",    "Washington", "Lake",
    "Hill",   "Walnut",   "Cedar",    "Pine",      "Spring", "North",   "Ridge",      "Mill",
    "Center", "Highland", "Franklin", "Jefferson", "Cherry", "Sunset",  "Meadow",     "Willow",
    "Forest", "River",    "Prospect", "Chestnut",  "Locust", "Orchard", "Valley",     "School"};

constexpr std::string_view streetKinds[] = {"St.",  "Ave", "Rd",    "Lane",   "Dr.",    "Court",
                                            "Blvd", "Way", "Place", "Street", "Avenue", "Road"};

constexpr std::string_view cities[] = {
    "Springfield", "Riverside",  "Fairview", "Franklin",   "Greenville", "Bristol",      "Clinton",
    "Madison",     "Georgetown", "Salem",    "Marion",     "Ashland",    "Oxford",       "Milton",
    "Dover",       "Hudson",     "Kingston", "Burlington", "Manchester", "Newport",      "Auburn",
    "Centerville", "Lebanon",    "Jackson",  "Chester",    "Lakewood",   "Mount Vernon", "Troy"};

// Three of the sixteen entries are not in capitals, so about one patron in five has a state code
// in another case.
constexpr std::string_view states[] = {"NY", "PA", "OH", "IL", "VT", "NH", "MA", "CT",
                                       "NJ", "MI", "WI", "IN", "ME", "ny", "Pa", "Oh"};

constexpr std::string_view titleWords[] = {
    "the",     "of",       "and",      "a",      "in",       "to",      "History", "Life",
    "Garden",  "World",    "Secret",   "House",  "River",    "Night",   "Day",     "Story",
    "Guide",   "Complete", "Book",     "New",    "American", "Great",   "Little",  "Cooking",
    "War",     "Peace",    "Children", "Home",   "Art",      "Science", "Mystery", "Love",
    "Journey", "Island",   "Winter",   "Summer", "Horses",   "Birds",   "Trains",  "Stars",
    "Country", "City",     "Letters",  "Poems",  "Tales",    "Legends", "Voyage",  "Hidden"};

constexpr std::string_view publishers[] = {"Random House",
                                           "Harper & Row",
                                           "Knopf",
                                           "Scribner",
                                           "Viking",
                                           "Putnam",
                                           "Doubleday",
                                           "Macmillan",
                                           "Bantam",
                                           "Dell",
                                           "Houghton Mifflin",
                                           "Little, Brown",
                                           "Simon & Schuster",
                                           "Penguin",
                                           "Dutton",
                                           "Golden Press",
                                           "Scholastic"};

// The entries f, b and Sf repeat codes listed in capitals, so the same code turns up in more than
// one case.
constexpr std::string_view letterCodes[] = {"F", "B",  "REF", "M", "SF", "W", "LP", "PB",
                                            "E", "ER", "V",   "R", "f",  "b", "Sf"};
// Repeated empty entries act as weights: half the draws here leave the field empty, and three in
// five from the table below.
constexpr std::string_view readingMarks[] = {"", "", "", "", "R", "NW", "LP", "V"};
constexpr std::string_view juvenileMarks[] = {"", "", "", "J", "YA"};

// A name in the mixed case that years of typing leave in a register.
void appendMixedCase(std::string& out, std::string_view word, Random& random) {
  // Drawn once per word, not per letter, so a word has one form throughout: 0-11 gives capitals,
  // 12-19 small letters, and the other 80 in 100 keep the table's spelling, such as McDonald.
  int form = random.below(100);
  for (char c : word) {
    if (form < 12) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);  // SMITH
    // The ranges don't overlap, so a letter raised by the line above is never lowered again here.
    if (form >= 12 && form < 20) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    out += c;
  }
}

// Takes about two names in three from the table and makes up the others from two to four
// syllables. With 38 syllables, even two give 1,444 combinations, so a large file holds far more
// distinct names than the table has.
void appendSurname(std::string& out, Random& random) {
  if (random.chance(65)) return appendMixedCase(out, random.pick(surnames), random);
  std::string made;
  int count = 2 + random.below(3);
  for (int i = 0; i < count; ++i) made += random.pick(syllables);
  // Relies on each syllable starting with a small ASCII letter, and on at least two having been
  // joined, so that a first character exists: "ber" and "ton" give "Berton". The case forms are
  // applied after this, so a made-up name can also become BERTON or berton.
  made[0] = static_cast<char>(made[0] - 32);
  appendMixedCase(out, made, random);
}

// Digits are drawn one by one and kept as text, so a run may start with zeros and keeps its exact
// length.
void appendDigits(std::string& out, int count, Random& random) {
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random.below(10));
}

void appendDate(std::string& out, Random& random) {
  // Works for 0 to 99 only: 7 becomes "07" by way of 7 / 10 = 0 and 7 % 10 = 7.
  auto twoDigits = [&out](int n) {
    out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
  };
  twoDigits(1 + random.below(12));
  out += '/';
  // Stopping at 28 makes the day valid in every month, February included, with no calendar check.
  twoDigits(1 + random.below(28));
  out += '/';
  // Gives the years 80 to 99, so a full date reads like 03/07/85, the month first.
  twoDigits(80 + random.below(20));
}

// Adds the quotes but doesn't double any inside the text, so callers must pass text without them;
// the tables hold none. Commas are fine: "Little, Brown" stays one field because of the quotes.
void quoted(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

void appendPatron(std::string& line, Random& random) {
  // The surname is put together here first because quoted needs the finished text; the same string
  // then serves for the first name, hence the clear between them.
  std::string field;
  appendSurname(field, random);
  quoted(line, field);
  line += ',';
  field.clear();
  appendMixedCase(field, random.pick(firstNames), random);
  quoted(line, field);
  // From here on several fields are written straight into the line, so the literals carry the
  // closing quote, the comma and the next opening quote. Changing one means checking its
  // neighbour.
  line += ",\"";
  // Four to six digits, drawn without regard to earlier lines, so two patrons can have the same
  // card number.
  appendDigits(line, 4 + random.below(3), random);
  line += "\",\"";
  appendDate(line, random);
  line += "\",\"";
  appendDigits(line, 1 + random.below(4), random);
  line += ' ';
  line += random.pick(streets);
  line += ' ';
  line += random.pick(streetKinds);
  if (random.chance(15)) {
    line += " Apt ";
    appendDigits(line, 1 + random.below(2), random);
  }
  line += "\",";
  quoted(line, random.pick(cities));
  line += ',';
  quoted(line, random.pick(states));
  line += ',';
  // This field has no quotes, and its first digit is 1 to 9, so it keeps five digits even when
  // read as a number.
  line += static_cast<char>('1' + random.below(9));
  appendDigits(line, 4, random);
  line += ",\"";
  // Thirty in a hundred numbers have an area code, as in (518) 555-0123; the others begin at the
  // three digits.
  if (random.chance(30)) {
    line += '(';
    appendDigits(line, 3, random);
    line += ") ";
  }
  appendDigits(line, 3, random);
  line += '-';
  appendDigits(line, 4, random);
  line += '"';
}

void appendTitle(std::string& out, int words, Random& random) {
  for (int i = 0; i < words; ++i) {
    if (i > 0) out += ' ';
    std::string_view word = random.pick(titleWords);
    out += word;
    // The line already holds other fields, so the word's first letter is found by counting back
    // from the end: after "the" is added, size - 3 is its t. The words are plain ASCII letters, so
    // a value from 'a' up means a small one. Later words keep the table's case.
    if (i == 0 && word[0] >= 'a') out[out.size() - word.size()] -= 32;
  }
}

// Has to produce eleven quoted fields whatever is drawn: optional parts change what stands between
// the quotes, never the number of quotes or commas.
void appendAccession(std::string& line, Random& random) {
  std::string field;
  appendSurname(field, random);
  // The comma before the first name falls inside the quotes, so surname and first name form one
  // field. Only the surname goes through the mixed-case forms.
  if (random.chance(70)) {
    field += ", ";
    field += random.pick(firstNames);
  }
  quoted(line, field);
  line += ",\"";
  // Forty-five in a hundred get a number of three digits, and 60 in 100 of those a point and one
  // to three more, such as 636.75. The others get a letter code.
  if (random.chance(45)) {
    appendDigits(line, 3, random);
    if (random.chance(60)) {
      line += '.';
      appendDigits(line, 1 + random.below(3), random);
    }
  } else {
    line += random.pick(letterCodes);
  }
  // Closes the second field, writes the third, which is empty on each line, and ends with the
  // comma before the fourth.
  line += "\",\"\",";
  quoted(line, random.pick(readingMarks));
  line += ',';
  quoted(line, random.pick(juvenileMarks));
  line += ",\"";
  appendTitle(line, 2 + random.below(4), random);
  line += "\",\"";
  // When no second title is drawn, the quotes around it are still written and hold the field's
  // place.
  if (random.chance(40)) appendTitle(line, 1 + random.below(4), random);
  line += "\",";
  quoted(line, random.pick(publishers));
  // The year of 1900 to 1999 and the date after it are drawn separately, so nothing ties one to
  // the other.
  line += ",\"19";
  appendDigits(line, 2, random);
  line += "\",\"";
  appendDate(line, random);
  line += "\",\"";
  // One or two digits, a point and two more; the first may be a zero, as in 07.95.
  appendDigits(line, 1 + random.below(2), random);
  line += '.';
  appendDigits(line, 2, random);
  line += '"';
}

int usage() {
  std::fprintf(stderr, "usage: generate_records patron|access LINES SEED OUTPUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return usage();
  std::string_view kind = argv[1];
  // Checked before the output is opened, so a mistyped kind leaves an existing file as it was.
  if (kind != "patron" && kind != "access") return usage();
  // Text that is not a number reads as 0, which gives an empty file.
  long long lines = std::atoll(argv[2]);
  Random random(std::strtoull(argv[3], nullptr, 10));
  shelfmark::bench::OutputFile out(argv[4]);
  if (out.get() == nullptr) return 1;
  std::string line;
  for (long long i = 0; i < lines; ++i) {
    line.clear();
    if (kind == "patron") {
      appendPatron(line, random);
    } else {
      appendAccession(line, random);
    }
    // The output is opened in binary mode, so these two bytes reach the file unchanged on any
    // platform.
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), out.get());
  }
  // Closing flushes what is left in the buffer; a failure there has been reported by then and
  // makes the exit status 1.
  return out.close() ? 0 : 1;
}
