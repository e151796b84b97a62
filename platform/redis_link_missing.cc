// A build without hiredis: no link to Redis can be made.
#include "platform/redis_link.h"

namespace dorva {

bool RedisLinkAvailable() { return false; }

std::unique_ptr<EntryStream> MakeRedisLink(const ShareAddress&, const std::string&, std::string* error) {
  *error = "sharing a contest is not available in this build (it was built without hiredis)";
  return nullptr;
}

}  // namespace dorva
