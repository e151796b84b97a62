// The link to a shared contest on a Redis server: one stream per contest,
// read with XREAD and added to with XADD by a thread of its own, so that the
// program's key loop only ever takes what has arrived. When the connection
// goes, the thread tries again every half second; each new connection reads
// the stream from its start.
//
// A link that shares as a position first claims the position's name on the
// server, at every connection: a key beside the stream holds the claim for
// ten seconds and the link renews it while it serves. A name another live
// link holds is a kRefused event, and the link neither reads nor adds until
// the claim is free; one left by a program of this machine that has ended
// (kill -9, a crash) is taken over at once.
#pragma once

#include <memory>
#include <string>

#include "platform/core/entry_stream.h"

namespace dorva {

// True when this build speaks to Redis (it was built with hiredis).
bool RedisLinkAvailable();

// Why no link to `address` can be made in this build (TLS, or Redis not in
// this build), or an empty text when one can.
std::string RedisLinkRefusal(const ShareAddress& address);

// A link to `address`, authenticated with `password` when it is not empty,
// sharing as `position` when that is not empty (the merge only reads);
// nullptr with `error` saying why (TLS or Redis not in this build). The
// link connects in the background: a server that is not there yet is no
// error, only a kDown event.
std::unique_ptr<EntryStream> MakeRedisLink(const ShareAddress& address, const std::string& password,
                                          std::string* error, const std::string& position = "");

}  // namespace dorva
