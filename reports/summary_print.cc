// The shared blocks of the summary forms.
#include "reports/summary_print.h"

#include <algorithm>
#include <optional>

#include "common/contest_settings.h"
#include "common/log_files.h"
#include "common/station_config.h"
#include "platform/core/files.h"
#include "reports/sheet_data.h"

namespace dorva {

namespace {

std::string Blanked(std::string field) {
  // Each zero byte becomes one blank, so the field keeps its stored length and only its content
  // changes.
  std::replace(field.begin(), field.end(), '\0', ' ');
  return field;
}

constexpr std::string_view kSignature =
    "Date: _________ Signature: ____________________________ Call: _____________";

}  // namespace

SummaryInputs SummaryInputsOf(const ContestHeader& header, const ConfigRecord& config) {
  SummaryInputs in;
  in.call = Blanked(header.own_call);
  in.year = Blanked(header.year);
  in.name = Blanked(config.name);
  in.street = Blanked(config.street);
  in.city = Blanked(config.city);
  in.state = Blanked(config.state);
  in.zip = Blanked(config.zip);
  // The printer codes and the multiplier go through the shared decoding of the configuration and
  // the header, not through the raw fields.
  in.codes = ConfigFromRecord(config).codes;
  in.fd_multiplier = SettingsOfHeader(header).fd_multiplier;
  return in;
}

SummaryInputs ReadSummaryInputs(const Platform& platform, const ReportsSession& session) {
  const ContestHeader header = ReadHeaderFile(session.FileOf(platform.drives, kHeaderName));
  std::optional<RecordFile> file =
      RecordFile::OpenForReading(session.FileOf(platform.drives, kConfigName), kConfigLength);
  // Without a file, a record of zero bytes is decoded in its place, so the same path yields blank
  // texts and needs no separate case.
  const ConfigRecord config = DecodeConfig(file ? file->Read(1) : std::string(kConfigLength, '\0'));
  return SummaryInputsOf(header, config);
}

void StartForm(PrintLines& out) { out.Initialise().EndLine(); }

void TitleLine(PrintLines& out, int column, std::string_view title, std::string_view year) {
  out.At(column).DoubleWide().Text(title).Text(year).EndLine();
}

void EmptyLines(PrintLines& out, int count) {
  for (int i = 0; i < count; ++i) out.EndLine();
}

void BeginCondensed(PrintLines& out) { out.Condensed(); }

void EndCondensed(PrintLines& out) {
  if (out.column() > 0) out.EndLine();
  out.Normal().EndLine();
}

void TableOn(PrintLines& out, int margin) { out.LeftMargin(margin).Underline(true); }

void TableOff(PrintLines& out) { out.Underline(false).LeftMargin(0).EndLine(); }

void SignatureLine(PrintLines& out) { out.At(3, kSignature).EndLine(); }

void StationBlock(PrintLines& out, const SummaryInputs& in) {
  // Stored fields may be padded with blanks, so whatever has text after it is trimmed: a city
  // padded to 15 characters still prints as "BOSTON MA". The street and the zip end their lines
  // and stay as stored.
  out.At(3, TrimBlanksRight(in.name)).Text(" (").Text(TrimBlanksRight(in.call)).Text(")").EndLine();
  out.At(3, in.street).EndLine();
  out.At(3, TrimBlanksRight(in.city)).Text(" ").Text(TrimBlanksRight(in.state)).Text(" ").Text(in.zip);
  out.EndLine();
}

std::string AnswerField(std::string_view typed, size_t room) {
  // A shorter answer is not padded; the caller's next At sets the position. An empty answer gives
  // an empty field.
  std::string field(typed.substr(0, room));
  for (char& c : field) {
    // Where char is signed, bytes from 128 up would be negative, pass the test below 32 and be
    // blanked; the cast keeps them.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = ' ';
  }
  return field;
}

void Footer(PrintLines& out, int column) {
  out.Condensed().At(column, kPrintedByText).EndLine();
  // The flush comes last so that the form feed and the initialise sequence go out with the rest of
  // the form.
  out.FormFeed().Initialise().Flush();
}

}  // namespace dorva
