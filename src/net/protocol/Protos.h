#pragma once

// The protocol files have no package, so the compiler puts their classes in the global namespace. The shell names
// them through these aliases.

#include <MainGame.pb.h>
#include <Msg.pb.h>

namespace Zarn::Protos {

/// The `code` of a reply that is not an error.
inline constexpr int kSuccessCode = 200;

using Msg = ::Msg;
using CrossMsg = ::CrossMsg;

/// The descriptor of the file that declares `Message`.
template <class Message>
struct FileReflection {
    static const google::protobuf::FileDescriptor& Descriptor() { return *Message::descriptor()->file(); }
};

using MsgReflection = FileReflection<Msg>;

namespace Main {

using ThreeInt = ::ThreeInt;
using ThreeFloat = ::ThreeFloat;
using ThreeString = ::ThreeString;
using GmRq = ::GmRq;
using GmRs = ::GmRs;
using GmListRq = ::GmListRq;
using GmListRs = ::GmListRs;

using MainCommonReflection = FileReflection<ThreeInt>;
using MainGameReflection = FileReflection<GmRq>;

}  // namespace Main
}  // namespace Zarn::Protos
