// The logging program's course.
#include "logger/logger.h"

#include <memory>

#include "common/shared_contest.h"
#include "common/text.h"
#include "logger/band_map.h"
#include "logger/cw_daemon.h"
#include "logger/dx_cluster.h"
#include "logger/entry_loop.h"
#include "logger/live_aids.h"
#include "logger/main_screen.h"
#include "logger/message_area.h"
#include "logger/restoration.h"
#include "logger/rig_control.h"
#include "logger/score_contact.h"
#include "logger/setup.h"
#include "logger/sharing.h"
#include "logger/state.h"
#include "ui/colours.h"

namespace dorva {

int RunLogger(Platform& platform) { return RunLogger(platform, LoggerStart{}); }

namespace {

// A rig follower in the background work for the run, and out of it at the
// end however the run ends.
class FollowedRig {
 public:
  FollowedRig(BackgroundWork& work, const HostPort& where) : work_(work), rig_(where) { work_.Add(rig_); }
  ~FollowedRig() { work_.Remove(rig_); }
  FollowedRig(const FollowedRig&) = delete;
  FollowedRig& operator=(const FollowedRig&) = delete;
  RigFollower& rig() { return rig_; }

 private:
  BackgroundWork& work_;
  RigFollower rig_;
};

// A DX cluster link in the background work from the moment the station's
// call is known to the end of the run.
class ClusterInBackground {
 public:
  ClusterInBackground(BackgroundWork& work, const HostPort& where, const std::string& call, int spot_age_minutes,
                      const Clock& clock)
      : work_(work), cluster_(where, call, spot_age_minutes, clock) {
    work_.Add(cluster_);
  }
  ~ClusterInBackground() { work_.Remove(cluster_); }
  ClusterInBackground(const ClusterInBackground&) = delete;
  ClusterInBackground& operator=(const ClusterInBackground&) = delete;
  DxCluster& cluster() { return cluster_; }

 private:
  BackgroundWork& work_;
  DxCluster cluster_;
};

// The platform's background work, or `own` for the time of the run.
class OwnWorkIfNone {
 public:
  OwnWorkIfNone(Platform& platform, BackgroundWork& own) : platform_(platform) {
    if (platform_.background == nullptr) {
      platform_.background = &own;
      lent_ = true;
    }
  }
  ~OwnWorkIfNone() {
    if (lent_) platform_.background = nullptr;
  }
  OwnWorkIfNone(const OwnWorkIfNone&) = delete;
  OwnWorkIfNone& operator=(const OwnWorkIfNone&) = delete;

 private:
  Platform& platform_;
  bool lent_ = false;
};

}  // namespace

int RunLogger(Platform& machine, const LoggerStart& start) {
  LoggerState state;
  state.share = start.share;
  // On a machine whose key wait does not wake for background work, the
  // rig is still asked at every idle pass.
  BackgroundWork own_work;
  OwnWorkIfNone own(machine, own_work);
  // The band map's key types a spot's call into the keys.
  SpotKeys spot_keys(machine.keys, machine.background);
  Platform typing = WithKeys(machine, spot_keys);
  // A shared position takes the stream in every key wait.
  SharedKeys shared_keys(typing, start.share);
  Platform platform = WithKeys(typing, start.share != nullptr ? static_cast<KeySource&>(shared_keys) : spot_keys);
  std::unique_ptr<FollowedRig> rig;
  if (start.rig) {
    rig = std::make_unique<FollowedRig>(*platform.background, *start.rig);
    state.radio.rig = &rig->rig();
  }
  std::unique_ptr<SharedInBackground> shared;
  if (start.share != nullptr) shared = std::make_unique<SharedInBackground>(*platform.background, *start.share);
  std::unique_ptr<CwdaemonKeyer> cw;
  if (start.cw) {
    cw = std::make_unique<CwdaemonKeyer>(*start.cw);
    state.radio.cw = cw.get();
  }
  LiveAids aids;
  state.aids = &aids;
  BandMap band_map;
  band_map.keys = &spot_keys;
  // A taller terminal shows the aids below the screen for the whole run.
  Screen panel;
  if (platform.below != nullptr) {
    aids.panel = &panel;
    platform.below->ShowBelow(&panel);
  }
  struct HidePanel {
    RowsBelow* below;
    ~HidePanel() {
      if (below != nullptr) below->ShowBelow(nullptr);
    }
  } hide_panel{platform.below};
  if (start.scp) ReadCallDatabaseFile(aids, *start.scp);
  state.timer.start = platform.clock.Now();
  platform.screen.SetColor(kBlack, kBlack);
  platform.screen.ShowCursor(false);
  platform.screen.Clear();
  const StartupResult startup = RunStartup(platform, state);
  // The node is told the call the logger was set up with.
  std::unique_ptr<ClusterInBackground> cluster;
  if (start.cluster) {
    cluster = std::make_unique<ClusterInBackground>(*platform.background, *start.cluster, state.settings.own_call,
                                                    start.spot_age_minutes, platform.clock);
    state.radio.cluster = &cluster->cluster();
    // The band map shows the link's spots.
    band_map.table = &cluster->cluster().spots();
    aids.band_map = &band_map;
  }
  // Whatever start-up chose, the log's records as they stand are the
  // position's share of the contest.
  OfferOwnLog(platform, state.data_dir, state.share);
  TakeLog(platform, aids, state.data_dir);
  RefreshPanel(platform, state.aids, state);
  RedrawMainScreen(platform, state);
  // Said on the first main screen, and gone with the first call sign.
  if (platform.no_sound_device) ShowMessage(platform, " NO SOUND DEVICE ");
  if (!aids.notice.empty()) ShowMessage(platform, Fit(aids.notice, 17));
  ServeShare(platform, state.share);
  // A restored contest shows at once the score its stored contacts make.
  if (startup == StartupResult::kRestored) {
    ShowScoreBox(platform.screen, state.score, state.settings.contest, state.generic);
    ShowRestoredSerials(platform.screen, state.entry, state.tallies.contact_count);
  }
  RunEntryLoop(platform, state);
  return state.backup_failed ? kBackupFailedStatus : 0;
}

}  // namespace dorva
