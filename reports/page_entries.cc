// The four pages' entries. On the SUBMISSIONS pages a letter chooses a
// contest and opens the report chooser; MISCELLANEOUS holds the utilities
// and DOCS & TEXT the printed documents and sheets. P is the ring's own key
// on every page, so its entry only names the next page.
#include "reports/page_entries.h"

#include "common/contests.h"
#include "reports/conversion.h"
#include "reports/contact_editor.h"
#include "reports/documents.h"
#include "reports/log_sheets.h"
#include "reports/path_screen.h"
#include "reports/prefix_lookup.h"
#include "reports/qsl_labels.h"
#include "reports/reference_sheets.h"
#include "reports/report_chooser.h"
#include "reports/station_setup.h"
#include "reports/test_disk.h"
#include "ui/colours.h"
#include "ui/key_wait.h"
#include "ui/shell_entry.h"

namespace dorva {

namespace {

// Fixed tables tie each lettered line of a page to the function it starts and, on the SUBMISSIONS
// pages, to a contest. A choice goes from PageOf's table through the entry's function pointer into
// a module, and the AfterEntry that comes back says where the ring goes on. The small wrappers
// here give modules of differing signatures the one form that EntryAction allows, and each of them
// returns to the page it was started from. What modules share passes through the session, as the
// tables are constant.
AfterEntry CommandShell(Platform& platform, ReportsSession&) {
  EnterCommandShell(platform);
  return AfterEntry::kSamePage;
}

// The country file is read each time the screen opens, so a file replaced
// while the program runs is the one shown.
AfterEntry PrefixCheck(Platform& platform, ReportsSession& session) {
  // The loaded countries are a temporary that lives until the whole call returns, so the screen
  // may keep its reference to them while it runs.
  RunPrefixCheck(platform, LoadCurrentCountries(session.country_file));
  return AfterEntry::kSamePage;
}

// The entry of the document of letter kChoice.
template <char kChoice>
AfterEntry PrintDocumentEntry(Platform& platform, ReportsSession& session) {
  // The letter is a template argument so that the document is looked up while compiling: a
  // constexpr reference needs a constant initializer, and no lookup is left to fail at run time.
  static constexpr const Document& document = DocumentOf(kChoice);
  PrintDocument(platform, session, session.document_folders, document);
  return AfterEntry::kSamePage;
}

// The entry of a built-in sheet.
template <ReferenceSheet kSheet>
AfterEntry ReferenceSheetEntry(Platform& platform, ReportsSession& session) {
  // The sheet is a template argument because an entry's action is a plain function pointer, which
  // cannot carry a value of its own.
  RunReferenceSheet(platform, session, kSheet);
  return AfterEntry::kSamePage;
}

// Setup is handed the session's PATH alone, unlike the other modules here that take the session
// whole.
AfterEntry Setup(Platform& platform, ReportsSession& session) {
  RunStationSetup(platform, session.path);
  return AfterEntry::kSamePage;
}

AfterEntry FixContacts(Platform& platform, ReportsSession& session) {
  RunContactEditor(platform, session);
  return AfterEntry::kSamePage;
}

AfterEntry TestDisk(Platform& platform, ReportsSession& session) {
  // A seed set in the session wins over the clock and makes a run repeatable. The draws are made
  // anew at each start, so with a set seed a second run begins again at the first draw instead of
  // going on from the last.
  SeededDraws draws(session.test_disk_seed ? *session.test_disk_seed
                                           : SeedOfTimeOfDay(platform.clock));
  RunTestDisk(platform, draws);
  return AfterEntry::kSamePage;
}

// The place in the array stands for the letter, 0 for A up to 15 for P, so an entry moved or left
// out shifts those after it away from the letters in their texts. ChooseReport is the same for
// every contest and gets no contest as an argument, which is why the contest stands beside it in
// the entry. N, O and P have no action.
constexpr MenuPage kSubmissions1{"   SUBMISSIONS 1   ", true, {{
    {"(A) Field Day", ChooseReport, ContestId::kFieldDay},
    {"(B) VHF/UHF Spring Sprints", ChooseReport, ContestId::kSpringSprints},
    {"(C) June VHF QSO Party", ChooseReport, ContestId::kJuneVhf},
    {"(D) IARU HF World Championship", ChooseReport, ContestId::kIaruHf},
    {"(E) ARRL UHF Contest", ChooseReport, ContestId::kArrlUhf},
    {"(F) ARRL RTTY Roundup", ChooseReport, ContestId::kRttyRoundup},
    {"(G) Novice Roundup", ChooseReport, ContestId::kNoviceRoundup},
    {"(H) November Sweepstakes", ChooseReport, ContestId::kSweepstakes},
    {"(I) January VHF Sweepstakes", ChooseReport, ContestId::kJanuaryVhf},
    {"(J) September VHF QSO Party", ChooseReport, ContestId::kSeptemberVhf},
    {"(K) ARRL International DX Contest", ChooseReport, ContestId::kInternationalDx},
    {"(L) ARRL 160-Meter Contest", ChooseReport, ContestId::kArrl160},
    {"(M) ARRL 10-Meter Contest", ChooseReport, ContestId::kArrl10},
    {"(N) "},
    {"(O) "},
    {"(P) Submissions 2 Directory"},
}}};

// The generic contest has no ContestId in its entry, so it is made by ChosenContest::Generic().
// The blank letters keep their lines so that P stays the sixteenth entry.
constexpr MenuPage kSubmissions2{"   SUBMISSIONS 2   ", true, {{
    {"(A) Generic Contest", ChooseReport, ChosenContest::Generic()},
    {"(B) CQ World Wide DX Contest", ChooseReport, ContestId::kCqWwDx},
    {"(C) CQ 160-Meter Contest", ChooseReport, ContestId::kCq160},
    {"(D) CQ World Wide Prefix Contest", ChooseReport, ContestId::kCqPrefix},
    {"(E) CQ World Wide RTTY DX Contest", ChooseReport, ContestId::kCqWwRtty},
    {"(F) "},
    {"(G) "},
    {"(H) "},
    {"(I) "},
    {"(J) "},
    {"(K) "},
    {"(L) "},
    {"(M) "},
    {"(N) "},
    {"(O) "},
    {"(P) Miscellaneous Directory"},
}}};

// The flag is false, so drawing this page leaves the chosen contest alone. The lambdas capture
// nothing, which lets them turn into the plain function pointers the table holds; one that
// captured would not compile.
constexpr MenuPage kMiscellaneous{"   MISCELLANEOUS   ", false, {{
    {"(A) Setup Program, Configure Printer", Setup},
    {"(B) Test Disk", TestDisk},
    {"(C) DOS Shell, type [EXIT] to return", CommandShell},
    {"(D) Fix the Contact Listing", FixContacts},
    {"(E) Re-Dupe (Generates DORVA-3.DTA)", [](Platform& p, ReportsSession& s) { RunLogSheet(p, s, LogSheetRun::kRedupe); return AfterEntry::kSamePage; }},
    {"(F) Convert the data (DORVA-5.DTA)", [](Platform& p, ReportsSession& s) { RunConversion(p, s); return AfterEntry::kSamePage; }},
    {"(G) Change the PATH", ChangePath},
    {"(H) QSL Labels", [](Platform& p, ReportsSession& s) { RunQslLabels(p, s); return AfterEntry::kSamePage; }},
    {"(I) Zone, Prefix and Country Test", PrefixCheck},
    {"(J) "},
    {"(K)"},
    {"(L)"},
    {"(M)"},
    {"(N)"},
    {"(O)"},
    {"(P) Docs & Text Directory"},
}}};

// The letter in a PrintDocumentEntry must be the letter of its text: nothing checks that they
// agree, and a wrong one would print another letter's document. The title is padded to the same
// width as the others, 4 + 11 + 4 = 19 characters.
constexpr MenuPage kDocsAndText{"    DOCS & TEXT    ", false, {{
    {"(A) Listing of program features", PrintDocumentEntry<'A'>},
    {"(B) Overview of the programs", PrintDocumentEntry<'B'>},
    {"(C) Commands Card", PrintDocumentEntry<'C'>},
    {"(D) Section Abbreviations", ReferenceSheetEntry<ReferenceSheet::kSections>},
    {"(E) Post Office Abbreviations", ReferenceSheetEntry<ReferenceSheet::kPostOffice>},
    {"(F) Standard Contest Guidelines", PrintDocumentEntry<'F'>},
    {"(G) Club Competition Rules", PrintDocumentEntry<'G'>},
    {"(H) Suggestion Form", PrintDocumentEntry<'H'>},
    {"(I) Blank Logging Sheets", ReferenceSheetEntry<ReferenceSheet::kBlankLog>},
    {"(J) UTC Converstion Chart", PrintDocumentEntry<'J'>},
    {"(K) CW Reference Sheet", PrintDocumentEntry<'K'>},
    {"(L) "},
    {"(M) Main Program Documentation", PrintDocumentEntry<'M'>},
    {"(N) Report Program Documentation", PrintDocumentEntry<'N'>},
    {"(O)"},
    {"(P) Submissions 1 Directory"},
}}};

}  // namespace

// The tables last as long as the program, so the reference returned may be kept. DOCS & TEXT is
// reached through the break, which gives the function a return after the switch for any value.
const MenuPage& PageOf(Page page) {
  switch (page) {
    case Page::kSubmissions1: return kSubmissions1;
    case Page::kSubmissions2: return kSubmissions2;
    case Page::kMiscellaneous: return kMiscellaneous;
    case Page::kDocsAndText: break;
  }
  return kDocsAndText;
}

// The order here must agree with the P lines of the four tables, which name the next page in their
// text. The last page breaks out of the switch and closes the ring at SUBMISSIONS 1.
Page NextPage(Page page) {
  switch (page) {
    case Page::kSubmissions1: return Page::kSubmissions2;
    case Page::kSubmissions2: return Page::kMiscellaneous;
    case Page::kMiscellaneous: return Page::kDocsAndText;
    case Page::kDocsAndText: break;
  }
  return Page::kSubmissions1;
}

AfterEntry NotAvailableYet(Platform& platform, ReportsSession&) {
  Screen& screen = platform.screen;
  screen.SetColor(kYellow, kBlack);
  screen.Clear();
  screen.Print(10, 24, "This choice is not available yet.");
  screen.Print(23, 1, "Press any key to continue");
  WaitKey(platform);
  return AfterEntry::kSamePage;
}

}  // namespace dorva
