/*
 * Packs and unpacks what travels on the game connection. Outgoing, a message is serialised,
 * wrapped with its type name in a `Msg` envelope and, by a separate call to `MakeHeadData`, given
 * its length head. Incoming, `DataNetProto` takes a frame with its head still on and returns the
 * envelope.
 */
#include "net/protocol/Parser.h"

#include <google/protobuf/stubs/logging.h>

#include "net/socket/RecvBuffer.h"
#include "platform/base/Log.h"

namespace Zarn::DB {
namespace {

constexpr std::size_t kHeadBytes = MNet::RecvBuffer::kLengthBytes;
constexpr const char* kTypeUrlPrefix = "type.googleapis.com/";

}  // namespace

Bytes Parser::MakeHeadData(const Bytes& data) {
    Bytes frame;
    frame.reserve(kHeadBytes + data.size());
    // Low byte first: 300 bytes, 0x012C, begin with 0x2C and then 0x01. The count leaves out the
    // head itself.
    for (std::size_t at = 0; at < kHeadBytes; ++at) frame.push_back(static_cast<std::uint8_t>(data.size() >> 8 * at));
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

Protos::Msg Parser::DataNetProto(std::string_view data) {
    Protos::Msg envelope;
    // The size test must come first, since the subtraction would wrap round for a shorter frame.
    // The head is skipped, not compared with the size.
    if (data.size() < kHeadBytes ||
        !envelope.ParseFromArray(data.data() + kHeadBytes, static_cast<int>(data.size() - kHeadBytes))) {
        throw FormatError("The frame does not hold a Msg.");
    }
    // Dropping walks the message by reflection, so it is kept for the rare envelope that needs it.
    static const auto* const reflection = Protos::Msg::GetReflection();
    if (!reflection->GetUnknownFields(envelope).empty()) envelope.DiscardUnknownFields();
    return envelope;
}

// `dbs` must already be the encoding of a `typeName` message; nothing here checks that the two
// agree.
Bytes Parser::ProtoNetData(int cmd, const Bytes& dbs, const std::string& typeName, std::int64_t serverTime) {
    Protos::Msg envelope;
    envelope.set_cmd(cmd);
    envelope.set_timestamp(serverTime);
    envelope.mutable_msgdata()->set_type_url(kTypeUrlPrefix + typeName);
    envelope.mutable_msgdata()->set_value(std::string(AsText(dbs)));
    // The optional holds a value here, because the address of a local is not null.
    return *GetDataByProto(&envelope);
}

Bytes Parser::ProtoNetData(int cmd, const google::protobuf::Message& db, std::int64_t serverTime) {
    return ProtoNetData(cmd, *GetDataByProto(&db), db.GetTypeName(), serverTime);
}

void Parser::LogLibraryMessages() {
    // Replaces the handler for the whole process. Level, file and line are dropped, so even the
    // library's errors appear as warnings.
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char*, int, const std::string& message) {
        Log::Warning("protobuf: " + message);
    });
}

std::optional<Bytes> Parser::GetDataByProto(const google::protobuf::Message* record) {
    // Only a null record gives none; a message that encodes to no bytes still gives a value.
    if (!record) return std::nullopt;
    return ToBytes(record->SerializeAsString());
}

}  // namespace Zarn::DB
