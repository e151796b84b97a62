// The four layouts of the converted log, the progress box and the menu.
#include "reports/conversion.h"

#include <optional>
#include <sstream>

#include "common/log_files.h"
#include "common/records.h"
#include "common/text.h"
#include "platform/core/files.h"
#include "platform/core/whole_file.h"
#include "reports/export_command.h"
#include "reports/file_notice.h"
#include "reports/screen_primitives.h"
#include "ui/boxes.h"
#include "ui/colours.h"
#include "ui/key_wait.h"

namespace dorva {

namespace {

// Turns the contact log into a text file in one of four layouts, and offers that on a menu beside
// the Cabrillo and ADIF exports. RunConversion waits for a key and goes either to ConvertLog,
// which sends blocks of records through AppendConverted into a WholeFileWriter, or to
// ExportFromMenu, which leaves the work to ExportDirectory. The layout functions keep no state:
// they append to a buffer that ConvertLog owns and empties after each block. A log that cannot be
// read or an output that cannot be written is told on a notice.
constexpr size_t kWordProcessorLength = 76;
constexpr std::string_view kCrLf = "\r\n";

std::string_view DropLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

std::string_view DropTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The ten exported fields in the order the comma layouts write them.
constexpr std::array<ContactView::Member, 10> kExported = {
    &ContactRecord::number, &ContactRecord::call,  &ContactRecord::date,  &ContactRecord::time,
    &ContactRecord::band,   &ContactRecord::mode,  &ContactRecord::rcvd2, &ContactRecord::rcvd3,
    &ContactRecord::sent2,  &ContactRecord::sent3};

void AppendWordProcessor(const ContactView& r, std::string& out) {
  // `out` may already hold earlier records, so the resize at the end has to measure its 76 bytes
  // from here and not from the front of the buffer.
  size_t start = out.size();
  // Without its leading blanks the number varies in length, so the later fields do not stand in
  // fixed columns; only the total length of the record is fixed.
  out.append(DropLeadingBlanks(r.Stored(&ContactRecord::number)));
  out.append(r.Stored(&ContactRecord::call));
  out.append(r.Stored(&ContactRecord::date));
  out.append(r.Stored(&ContactRecord::time));
  out.push_back(' ');
  out.append(r.Stored(&ContactRecord::band));
  out.push_back(' ');
  out.append(r.Stored(&ContactRecord::mode));
  for (ContactView::Member m : {&ContactRecord::rcvd2, &ContactRecord::rcvd3,
                                &ContactRecord::sent2, &ContactRecord::sent3}) {
    out.append("  ");
    out.append(r.Stored(m));
  }
  out.push_back('\n');
  // A record is exactly 76 bytes: a shorter one (a time-off record has no
  // contact number) is filled with blanks after its line feed, a longer one
  // is cut.
  out.resize(start + kWordProcessorLength, ' ');
}

void AppendText(const ContactView& r, std::string& out) {
  // Fields go out at their stored width, the number with its leading blanks. The columns line up
  // under kTextLayoutHeader only while these widths and the single blanks between them stay as
  // they are.
  out.append(r.Stored(&ContactRecord::number));
  out.append(r.Stored(&ContactRecord::call));
  out.append(r.Stored(&ContactRecord::date));
  out.append(r.Stored(&ContactRecord::time));
  out.push_back(' ');
  out.append(r.Stored(&ContactRecord::band));
  out.push_back(' ');
  out.append(r.Stored(&ContactRecord::mode));
  out.push_back(' ');
  out.append(r.Stored(&ContactRecord::rcvd2));
  out.append(r.Stored(&ContactRecord::rcvd3));
  out.push_back(' ');
  out.append(r.Stored(&ContactRecord::sent2));
  out.append(r.Stored(&ContactRecord::sent3));
  out.append(kCrLf);
}

void AppendCommas(const ContactView& r, std::string& out, bool quoted) {
  for (size_t i = 0; i < kExported.size(); ++i) {
    // The comma goes before every field but the first, so ten fields get nine commas and the line
    // does not end in one.
    if (i > 0) out.push_back(',');
    std::string_view field = r.Stored(kExported[i]);
    if (!quoted) {
      out.append(field);
      continue;
    }
    field = DropTrailingBlanks(field);
    // Only the contact number, first in kExported, loses its leading blanks: a stored "  12" comes
    // out as "12" in quotes. The other fields keep theirs, so reordering kExported would move this
    // trimming to another field.
    if (i == 0) field = DropLeadingBlanks(field);
    out.push_back('"');
    out.append(field);
    out.push_back('"');
  }
  out.append(kCrLf);
}

void DrawProgressBox(Screen& screen) {
  screen.Clear();
  // The bytes are the double-line box characters of code page 437. With 19 between the corners the
  // box covers columns 29 to 49, which leaves row 11 free for the record number ConvertLog prints
  // at column 37.
  const std::string line(19, '\xCD');
  screen.Print(9, 29, "\xC9" + line + "\xBB");
  screen.Print(10, 29, "\xBA Processing number \xBA");
  screen.Print(11, 29, "\xBA" + Blanks(19) + "\xBA");
  screen.Print(12, 29, "\xC8" + line + "\xBC");
}

void DrawMenu(Screen& screen) {
  screen.Clear();
  screen.SetColor(kGreen, kBlack);
  DrawBox(screen, BoxLines::kSingle, {1, 1, 23, 80});
  screen.SetColor(kBlack, kWhite);
  // Drawn after the box because it covers the box's top edge: 33 blanks, 15 characters of title
  // and 32 blanks fill all 80 columns.
  screen.Print(1, 1, Blanks(33) + "DATA CONVERSION" + Blanks(32));
  screen.SetColor(kYellow, kBlack);
  screen.Print(5, 5, "(A) WordPerfect 5.1");
  screen.Print(7, 5, "(B) ASCII File");
  screen.Print(9, 5, "(C) Comma Delimited File");
  screen.Print(11, 5, "(D) Comma & Double Quote Delimited File");
  screen.Print(15, 5, "This proceedure will create DORVA-5.DTA");
  screen.Print(16, 5, "If any other formats are needed, let me know");
  screen.Print(5, 46, "(E) Cabrillo 3.0 file");
  screen.Print(7, 46, "(F) ADIF 3 file");
  screen.Print(18, 5, "(E) and (F) create DORVA-5.CBR and DORVA-5.ADI");
  screen.Print(22, 3, "Press Esc to cancel");
}

// The Cabrillo or ADIF file of the log, written where the command line's
// export writes it by default; a notice names what failed.
void ExportFromMenu(Platform& platform, const ReportsSession& session, ExportFormat format) {
  const std::string out_path = session.FileOf(platform.drives, ExportFileName(format));
  // ExportDirectory needs a stream but writes to it only when the output path is "-", so nothing
  // arrives here.
  std::ostringstream unused;
  std::vector<ExportProblem> problems;
  int64_t written = 0;
  try {
    written = ExportDirectory(format, platform.drives, session.path, out_path, session.export_settings,
                              platform.clock.Now(), unused, &problems);
  } catch (const UnreadableInput& unreadable) {
    FileNotice(platform, unreadable.path(), unreadable.why());
    return;
  } catch (const FatalError&) {
    FileNotice(platform, out_path, "cannot be written");
    return;
  }
  // ExportDirectory fills `problems` only after the file is complete, so entries here mean a
  // written file with reservations, not a failed export.
  if (problems.empty()) return;
  std::vector<std::string> lines;
  int64_t left_out = 0;
  for (const ExportProblem& problem : problems) {
    lines.push_back(ProblemText(problem));
    // Only an entry that names a record and left it out is counted, since `written` does not
    // include it: 98 written and 2 left out give ProblemCountText a total of 100.
    left_out += problem.record > 0 && problem.left_out ? 1 : 0;
  }
  lines.push_back(ProblemCountText(problems, written + left_out));
  ListNotice(platform, out_path + " is written, but not all of the log validly:", lines);
}

}  // namespace

void AppendConverted(ConvertedLayout layout, const ContactView& record, std::string& out) {
  // A value outside the four layouts matches no case and appends nothing.
  switch (layout) {
    case ConvertedLayout::kWordProcessor: AppendWordProcessor(record, out); return;
    case ConvertedLayout::kText: AppendText(record, out); return;
    case ConvertedLayout::kCommas: AppendCommas(record, out, false); return;
    case ConvertedLayout::kQuoted: AppendCommas(record, out, true); return;
  }
}

WriteResult ConvertLog(ConvertedLayout layout, const std::string& log_path,
                       const std::string& out_path, Screen& screen) {
  // A missing log converts as an empty one and is not created.
  std::string why;
  std::optional<RecordFile> log = OpenContactLogForReading(log_path, &why);
  // An empty `why` with no log means the file is missing, which is allowed. The check comes before
  // the writer is begun, so an unreadable log leaves an older output file alone.
  if (!why.empty()) throw UnreadableInput(log_path, why);
  WriteResult result;
  std::optional<WholeFileWriter> out = WholeFileWriter::Begin(out_path, &result);
  // Begin has put the reason into `result`; returning here also leaves the menu on the screen, as
  // the progress box is not drawn yet.
  if (!out) return result;
  DrawProgressBox(screen);
  screen.ShowCursor(false);
  std::string bytes;
  // The header waits in the buffer and goes out with the first block. With a missing log the text
  // layout therefore yields this line alone, and the other layouts an empty file.
  if (layout == ConvertedLayout::kText) bytes.append(kTextLayoutHeader).append(kCrLf);
  if (log) {
    // Every record the rounded length names is converted; one past the end
    // of a torn tail reads as zero bytes, as a record never written does.
    ContactLogReader reader(*log, log->Count(), ContactLogReader::kBlockRecords);
    for (ContactBlock block = reader.Next(); !block.empty(); block = reader.Next()) {
      for (int64_t i = 0; i < block.size(); ++i) {
        AppendConverted(layout, block[i], bytes);
      }
      // Shows the number of the last record in the block: one that starts at 101 and holds 100
      // records shows 200.
      screen.Print(11, 37, NumberPrint(block.first() + block.size() - 1));
      out->Append(bytes);
      // Emptying the buffer after each block keeps memory to one block's text however long the log
      // is.
      bytes.clear();
    }
  }
  // Matters only when no block was read and the header is still in the buffer; otherwise it
  // appends nothing.
  out->Append(bytes);
  return out->Commit();
}

void RunConversion(Platform& platform, const ReportsSession& session) {
  Screen& screen = platform.screen;
  while (true) {
    DrawMenu(screen);
    Key key = WaitKey(platform);
    if (key == Key::kEsc) return;
    if (key.IsChar() && key.Character() >= 'A' && key.Character() <= 'D') {
      std::string out_path = session.FileOf(platform.drives, kConvertedName);
      try {
        // The cast is valid because the enumerators of ConvertedLayout are the letters 'A' to 'D'
        // themselves and the test above admits no others. A new layout needs both changed
        // together.
        WriteResult written = ConvertLog(static_cast<ConvertedLayout>(key.Character()),
                                         session.FileOf(platform.drives, kContactLogName), out_path,
                                         screen);
        if (!written.ok()) FileNotice(platform, out_path, "cannot be written: " + written.reason);
      } catch (const UnreadableInput& unreadable) {
        FileNotice(platform, unreadable.path(), unreadable.why());
      }
      return;
    }
    if (key == Key::Letter('E') || key == Key::Letter('F')) {
      ExportFromMenu(platform, session, key == Key::Letter('E') ? ExportFormat::kCabrillo : ExportFormat::kAdif);
      return;
    }
  }
}

}  // namespace dorva
