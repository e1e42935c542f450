#pragma once
// The print statements every layout is made of: one text at its column, with or without the
// line's end, and runs of empty lines. The screen and the printer take them alike, as Console
// and Printer have the same tab, printText and endLine.

#include <string_view>

namespace shelfmark {

// One text item at its column; the line goes on.
template <class Device>
void printAt(Device& device, int column, std::string_view text) {
  device.tab(column);
  device.printText(text);
}

// One text item at its column, and the line's end.
template <class Device>
void printLineAt(Device& device, int column, std::string_view text) {
  printAt(device, column, text);
  device.endLine();
}

// `count` line ends: as many empty lines when the line is empty.
template <class Device>
void printEmptyLines(Device& device, int count) {
  for (int line = 1; line <= count; ++line) device.endLine();
}

}  // namespace shelfmark
