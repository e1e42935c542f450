#pragma once
// The shape of every table from a host error (errno) to the words the user reads, so that the
// file failures, the command interpreter's texts and the printer's messages read alike: rows of
// an errno and its text, the first row of the error found.

#include <span>

namespace shelfmark {

struct ErrorText {
  int error;  // errno
  const char* text;
};

// The text of `error` in `rows`, else `otherwise`.
constexpr const char* textOfError(std::span<const ErrorText> rows, int error,
                                  const char* otherwise) {
  for (const ErrorText& row : rows) {
    if (row.error == error) return row.text;
  }
  return otherwise;
}

}  // namespace shelfmark
