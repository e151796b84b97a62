// The kind of a stored mode text, as the Cabrillo file names it: the
// chart's modes by their table, other programs' names by their own.
#include <gtest/gtest.h>

#include "reports/export_log.h"

namespace dorva {
namespace {

TEST(ModeKindTest, ChartModesAndOtherProgramsNames) {
  struct {
    const char* text;
    ModeKind kind;
  } kCases[] = {
      {"VOICE", ModeKind::kPhone}, {"CW   ", ModeKind::kCw},      {"RTTY", ModeKind::kRtty},
      {"PACK", ModeKind::kDigital}, {"SSTV", ModeKind::kDigital}, {"ASCII", ModeKind::kDigital},
      {"AMTOR", ModeKind::kDigital}, {"OTHER", ModeKind::kDigital}, {" cw ", ModeKind::kCw},
      {"voice", ModeKind::kPhone}, {"SSB", ModeKind::kPhone},     {"usb", ModeKind::kPhone},
      {"PH", ModeKind::kPhone},     {"FM", ModeKind::kFm},         {"RY", ModeKind::kRtty},
      {"PSK31", ModeKind::kDigital}, {"", ModeKind::kDigital},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ModeKindOf(c.text), c.kind);
  }
}

}  // namespace
}  // namespace dorva
