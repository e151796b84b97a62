// The document printer of the DOCS & TEXT page: the suite's own text files
// copied line by line to the printer after a screen that tells their length
// in pages. A document is looked for in the data directory first, then in
// the folders the program was given (where the project installs its
// documents, and the source tree's folder for a build that is run in place).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/platform.h"
#include "reports/session.h"

namespace dorva {

struct Document {
  char choice;       // its letter on the DOCS & TEXT page
  const char* file;  // "FEATURES.TXT"
  int pages;         // shown on the warning screen only
};

inline constexpr std::array<Document, 10> kDocuments{{
    {'A', "FEATURES.TXT", 4},
    {'B', "OVERVIEW.TXT", 2},
    {'C', "CARD.TXT", 1},
    {'F', "STCONGL.TXT", 1},
    {'G', "CCR&CDC.TXT", 2},
    {'H', "SUGGEST.TXT", 1},
    {'J', "UTC.TXT", 1},
    {'K', "CWSHEET.TXT", 1},
    {'M', "DORVALOG.DOC", 30},
    {'N', "DORVAPRN.DOC", 20},
}};

// The document of a letter of the page; a letter that has none does not
// compile where it is asked for at compile time.
constexpr const Document& DocumentOf(char choice) {
  for (const Document& document : kDocuments) {
    if (document.choice == choice) return document;
  }
  throw "no document has this letter";
}

// Where `document` is found: the data directory of `session` first, then
// `folders` in order; empty when it is in none of them.
std::string FindDocument(const Drives& drives, const ReportsSession& session,
                         const std::vector<std::string>& folders, const Document& document);

// The warning screen with the page count; Esc returns printing nothing,
// any other key sends every line of the document with CR LF. A document
// that is nowhere, or a printer that fails, is told on a notice that waits
// for a key; the caller's page follows in every case.
void PrintDocument(Platform& platform, const ReportsSession& session,
                   const std::vector<std::string>& folders, const Document& document);

}  // namespace dorva
