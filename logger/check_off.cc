// The check-off of one contact. A text that names no position of the state
// or section table is listed on the DX-station lines: each of the first five
// takes texts while it is 75 characters long or less, and so does the sixth,
// after which further texts are no longer listed, so that the lines stay
// within what their rows can show.
#include "logger/check_off.h"

#include <string>

#include "common/catalogue.h"
#include "common/text.h"
#include "logger/check_off_tables.h"
#include "logger/main_screen_layout.h"
#include "logger/message_area.h"
#include "logger/score_box.h"

namespace dorva {

namespace {

constexpr size_t kDxLineTakesUpTo = 75;

// Lists the text on the first DX-station line that still takes one; false
// when it went to the sixth, or to none.
bool ListDxStation(CheckOff& list, std::string_view text) {
  for (size_t i = 0; i < list.dx_lines.size(); ++i) {
    std::string& line = list.dx_lines[i];
    if (line.size() > kDxLineTakesUpTo) continue;
    if (!text.empty()) line.append(text).append("  ");
    return i + 1 < list.dx_lines.size();
  }
  return false;
}

}  // namespace

void ShowRefusal(Platform& platform, Refusal refusal) {
  if (refusal == Refusal::kIllegalBand) ShowMessage(platform, "  ILLEGAL  BAND  ");
  if (refusal == Refusal::kIllegalMode) ShowMessage(platform, "  ILLEGAL  MODE  ");
}

CheckOffRules CheckOffRulesOf(const ContestName& contest) {
  if (contest.named() == nullptr) return {};
  return {contest.named()->check_off, contest.named()->check_off_bands};
}

Refusal CheckOffRefusal(CheckOffBands bands, int band_code, int mode_code) {
  const Band band = static_cast<Band>(band_code);
  const Mode mode = static_cast<Mode>(mode_code);
  if (bands == CheckOffBands::k160Only) return band == Band::k160Mtr ? Refusal::kNone : Refusal::kIllegalBand;
  if (bands == CheckOffBands::k10Only) return band == Band::k10Mtr ? Refusal::kNone : Refusal::kIllegalBand;
  if (bands != CheckOffBands::kNoviceRoundup) return Refusal::kNone;
  switch (band) {
    case Band::k6Mtr: case Band::k2Mtr: case Band::k70Cm: case Band::k33Cm: case Band::k12Mtr: case Band::k20Mtr:
    case Band::k30Mtr: case Band::k160Mtr:
      return Refusal::kIllegalBand;
    default:
      break;
  }
  if (mode != Mode::kVoice && mode != Mode::kCw) return Refusal::kIllegalMode;
  if (mode == Mode::kVoice && (band == Band::k80Mtr || band == Band::k40Mtr || band == Band::k15Mtr)) {
    return Refusal::kIllegalMode;
  }
  return Refusal::kNone;
}

CheckOffResult CheckOffContact(CheckOff& list, const CheckOffRules& rules, std::string_view text, int band_code,
                               int mode_code) {
  const CheckOffKind kind = rules.kind;
  if (kind == CheckOffKind::kNone) return {};
  if (Refusal refusal = CheckOffRefusal(rules.bands, band_code, mode_code); refusal != Refusal::kNone) {
    return {CheckOffOutcome::kRefused, refusal};
  }
  if (list.worked.empty()) list.worked.assign(CheckOffTable(kind).size(), false);
  if (int position = CheckOffPositionOf(kind, text); position >= 0) {
    list.worked[static_cast<size_t>(position)] = true;
    return {CheckOffOutcome::kCheckedOff, Refusal::kNone};
  }
  if (kind != CheckOffKind::kStates && kind != CheckOffKind::kSections) return {CheckOffOutcome::kNoZone};
  bool before_last = ListDxStation(list, text);
  // The count stays unshown after the sixth line of the state table only.
  if (!before_last && kind == CheckOffKind::kStates) return {CheckOffOutcome::kDxStationLast};
  return {CheckOffOutcome::kDxStation};
}

bool ShowsCount(CheckOffKind kind, const CheckOffResult& result) {
  if (kind != CheckOffKind::kStates && kind != CheckOffKind::kSections) return false;
  return result.outcome == CheckOffOutcome::kCheckedOff || result.outcome == CheckOffOutcome::kDxStation;
}

void ShowCheckOffCount(Screen& screen, const ContestName& contest, int64_t count) {
  using namespace layout;
  screen.Print(kMultiplierCountRow, 64, Blanks(14));
  std::string text = NumberText(count);
  PrintInBox(screen, kMultiplierCountRow, FigureColumn(text.size(), 66, 65), FigureInBox(text));
  screen.Print(kMultiplierLabelRow, 64, contest.named() ? contest.named()->check_off_count_label : kSectionsCountLabel);
}

}  // namespace dorva
