// The logger's side of a shared contest: its own log offered to the stream
// record by record, the other positions' contacts refused as duplicates,
// and the share's state on the last row of the main screen. Each does
// nothing when the contest is not shared.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/platform.h"

namespace dorva {

class SharedContest;

// Offers every whole record of the contact log; from then on what the
// stream lacks of it is sent.
void OfferOwnLog(Platform& platform, const std::string& data_dir, SharedContest* share);
// Offers the records written to the log since it was last looked at.
void OfferNewRecords(Platform& platform, const std::string& data_dir, SharedContest* share);
// Takes what has arrived and shows the share's state.
void ServeShare(Platform& platform, SharedContest* share);
// True (after the tone, "  WORKED BEFORE  " and the position's name on the
// status line, kept in `worked_at`) when checking is on and another
// position logged the key.
bool WorkedElsewhere(Platform& platform, SharedContest* share, bool checking_dupes, std::string_view key,
                     std::string& worked_at);
// The name of the position that worked the station refused last, after the
// help text of the status line, which the top of the loop prints anew.
void ShowWorkedAt(Screen& screen, const std::string& worked_at);
// Forgets that name and blanks it.
void ClearWorkedAt(Platform& platform, std::string& worked_at);

// The key source of a shared position: every key wait, in the call-sign
// and exchange fields as at the top of the loop, runs the background work,
// so that a long stream is taken in slices between the keys and Enter
// never waits for it; and while a contact is typed (ShowingShareRow) the
// share's row is brought up to date, the cursor left where it was.
class SharedKeys : public KeySource {
 public:
  SharedKeys(Platform& platform, SharedContest* share) : platform_(platform), share_(share) {}
  Key Poll() override;
  Key PollNow() override { return platform_.keys.PollNow(); }

  // While one lives, the main screen's last row is the share's.
  class ShowingShareRow {
   public:
    explicit ShowingShareRow(KeySource& keys);
    ~ShowingShareRow();
    ShowingShareRow(const ShowingShareRow&) = delete;
    ShowingShareRow& operator=(const ShowingShareRow&) = delete;

   private:
    SharedKeys* keys_;
  };

 private:
  Platform& platform_;  // the machine's own key source
  SharedContest* share_;  // none when the contest is not shared
  bool row_shown_ = false;
};

// The platform of a shared position's entry loop: `keys` in place of the
// machine's key source.
Platform WithKeys(const Platform& platform, KeySource& keys);

}  // namespace dorva
