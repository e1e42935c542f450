#pragma once
// A PDF job's pages as the print spooler names paper: the `media` of the job, so that the printer
// takes the card, the label row or the sheet the job was drawn for, and feeds it unscaled.

#include <string>

#include "common/paper/pdf_settings.h"
#include "common/paper/print_stock.h"

namespace shelfmark::paper {

// The size of every page of a job's PDF: the sheet chosen for its stock, else the stock's own
// form (a card, a label row as wide as set, a fanfold sheet). Points.
struct PageSize {
  double width = 0;
  double height = 0;
};
PageSize pdfPageSize(PrintStock stock, const PdfSettings& settings);

// The spooler's name for paper of that size: the PWG standard name where the size has one
// ("na_index-3x5_3x5in" for an index card either way round, "na_letter_8.5x11in",
// "iso_a4_210x297mm"), else a PWG self-describing custom name, width first
// ("custom_8x1in_8x1in" for the label row, "custom_190x25.4mm_190x25.4mm" for one set to 190 mm).
// CUPS takes both forms for `-o media=`, where its "Custom.WxH" names only a PageSize.
std::string spoolerMediaName(PageSize page);

}  // namespace shelfmark::paper
