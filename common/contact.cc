// The contact log record of a contact.
#include "common/contact.h"

#include "common/catalogue.h"
#include "common/contact_number.h"
#include "common/text.h"

namespace dorva {

ContactRecord RecordOfContact(const Contact& contact) {
  ContactRecord r;
  r.dupe_key = contact.dupe_key;
  r.call = contact.call;
  // Stamped with the day, month and the last two digits of the year.
  const std::string& d = contact.date;
  r.date = d.size() >= 4 ? d.substr(0, d.size() - 4) + d.substr(d.size() - 2) : d;
  r.time = contact.time;
  r.band = StoredBandText(contact.band_name);
  r.mode = contact.mode_name;
  r.rcvd2 = contact.rcvd2;
  r.rcvd3 = contact.rcvd3;
  r.sent2 = contact.sent2;
  r.sent3 = contact.sent3;
  r.number = ContactNumberText(contact.number);
  r.spare = "";
  return r;
}

}  // namespace dorva
