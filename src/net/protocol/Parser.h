#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Shell.h"
#include "net/protocol/Protos.h"
#include "platform/base/Bytes.h"

namespace Zarn::DB {

/// Builds and opens the envelopes of the game connection. Any thread.
class Parser {
public:
    /// A frame: the length of `data`, then `data`.
    static Bytes MakeHeadData(const Bytes& data);
    /// The envelope in a whole frame, without the fields that it does not know. Raises `FormatError`.
    static Protos::Msg DataNetProto(std::string_view data);

    /// An encoded request envelope, without the frame's head.
    static Bytes ProtoNetData(int cmd, const Bytes& dbs, const std::string& typeName, std::int64_t serverTime);
    static Bytes ProtoNetData(int cmd, const google::protobuf::Message& db, std::int64_t serverTime);
    static std::optional<Bytes> GetDataByProto(const google::protobuf::Message* record);

    /// Makes the message library's own messages, which it would write to standard error, warnings in the shell's log.
    static void LogLibraryMessages();
};

}  // namespace Zarn::DB
