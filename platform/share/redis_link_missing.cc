// A build without hiredis: no link to Redis can be made.
#include "platform/share/redis_link.h"

namespace dorva {

bool RedisLinkAvailable() { return false; }

std::string RedisLinkRefusal(const ShareAddress&) {
  return "sharing a contest is not available in this build (it was built without hiredis)";
}

std::unique_ptr<EntryStream> MakeRedisLink(const ShareAddress& address, const std::string&, std::string* error,
                                          const std::string&) {
  *error = RedisLinkRefusal(address);
  return nullptr;
}

}  // namespace dorva
