// The cluster link's notices in the message area.
#include "logger/cluster_notice.h"

#include "common/text.h"
#include "logger/dx_cluster.h"
#include "logger/main_screen_layout.h"
#include "ui/colours.h"

namespace dorva {

namespace {

// True when the message area holds nothing but blanks or the words of a
// notice of the link's own.
bool MessageAreaFree(const Screen& screen) {
  const std::string text = Trim(screen.Text(layout::kMessageRow, layout::kMessageCol, layout::kMessageWidth));
  return text.empty() || text.starts_with("DX: ");
}

}  // namespace

void ShowClusterNotice(Screen& screen, RadioLinks& radio) {
  const DxCluster* cluster = radio.cluster;
  if (cluster == nullptr || cluster->notices() == radio.cluster_notices_shown) return;
  if (!MessageAreaFree(screen)) return;
  radio.cluster_notices_shown = cluster->notices();
  const int fg = screen.foreground(), bg = screen.background();
  screen.SetColor(cluster->notice_is_fault() ? kBlinkRed : kWhite, kBlack);
  screen.Print(layout::kMessageRow, layout::kMessageCol, Fit(cluster->notice(), layout::kMessageWidth));
  screen.SetColor(fg, bg);
}

}  // namespace dorva
