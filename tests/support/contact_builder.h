// A contact for tests, with sensible defaults and a setter for each field:
// W1AW on 20 m CW on 17 Sep 1991 at 1423, received 2A CT, sent 1A EMA,
// contact number 1, keyed in the Field Day form unless a key is given. The
// same contact comes out as a value or as the record the log stores.
#pragma once

#include <optional>
#include <string>

#include "common/catalogue.h"
#include "common/contact.h"
#include "common/records.h"

namespace dorva::testing {

class ContactBuilder {
 public:
  ContactBuilder() {
    c_.call = "W1AW";
    Band(13);
    Mode(18);
    c_.date = "17 Sep 1991";
    c_.time = "1423";
    c_.rcvd2 = "2A";
    c_.rcvd3 = "CT";
    c_.sent2 = "1A";
    c_.sent3 = "EMA";
    c_.number = 1;
  }

  ContactBuilder& Call(std::string call) { c_.call = std::move(call); return *this; }
  // A band of the chart by its code, with the name it is held by.
  ContactBuilder& Band(int code) {
    c_.band_code = code;
    c_.band_name = dorva::BandName(code);
    return *this;
  }
  // A band by the name alone ("3.4 GHz"), on the chart's extra row.
  ContactBuilder& BandName(std::string name) {
    c_.band_code = kExtraBand;
    c_.band_name = std::move(name);
    return *this;
  }
  ContactBuilder& Mode(int code) {
    c_.mode_code = code;
    c_.mode_name = dorva::ModeName(code);
    return *this;
  }
  ContactBuilder& ModeName(std::string name) {
    c_.mode_code = ModeCodeOf(name);
    c_.mode_name = std::move(name);
    return *this;
  }
  ContactBuilder& Date(std::string date) { c_.date = std::move(date); return *this; }
  ContactBuilder& Time(std::string time) { c_.time = std::move(time); return *this; }
  ContactBuilder& Received(std::string rcvd2, std::string rcvd3) {
    c_.rcvd2 = std::move(rcvd2);
    c_.rcvd3 = std::move(rcvd3);
    return *this;
  }
  ContactBuilder& Sent(std::string sent2, std::string sent3) {
    c_.sent2 = std::move(sent2);
    c_.sent3 = std::move(sent3);
    return *this;
  }
  ContactBuilder& Number(int64_t number) { c_.number = number; return *this; }
  ContactBuilder& Key(std::string key) { key_ = std::move(key); return *this; }

  Contact contact() const {
    Contact c = c_;
    c.dupe_key = key_ ? *key_ : TwoDigits(c.band_code) + TwoDigits(c.mode_code) + c.call;
    return c;
  }
  ContactRecord record() const { return RecordOfContact(contact()); }

 private:
  Contact c_;
  std::optional<std::string> key_;
};

// A time-off record as the log stores a break: no key, the call "TIME-OFF",
// the times of the break in the date, band and exchange fields.
inline ContactRecord TimeOffRecord() {
  ContactRecord r;
  r.call = "TIME-OFF";
  r.date = "15:30";
  r.time = "FOR";
  r.band = "14:10";
  r.mode = "TO";
  r.rcvd2 = "80 M";
  r.rcvd3 = "07 S";
  return r;
}

}  // namespace dorva::testing
