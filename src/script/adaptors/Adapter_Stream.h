#pragma once

#include "platform/reflect/interfaces/MemoryStream.h"
#include "script/adaptors/Forwarder.h"

namespace Zarn {

/// For script classes that derive from "System.IO.MemoryStream".
class Adapter_Stream : public AdaptorRecord<Adapter_Stream, MemoryStream> {
public:
    /// What it does not override works on its own buffer, which starts empty.
    class Adaptor final : public MemoryStream, public Forwarder {
    public:
        using Forwarder::Forwarder;

        bool CanRead() override { return Get<bool>("CanRead"); }
        bool CanSeek() override { return Get<bool>("CanSeek"); }
        bool CanWrite() override { return Get<bool>("CanWrite"); }
        std::int64_t Length() override { return Get<std::int64_t>("Length"); }
        std::int64_t Position() override { return Get<std::int64_t>("Position"); }
        void set_Position(std::int64_t position) override { Set("Position", position); }

        void Flush() override { Call(Rule("Flush")); }
        int Read(const std::shared_ptr<ByteBuffer>& buffer, int offset, int count) override {
            return Call<int>(Rule("Read"), {buffer, offset, count});
        }
        std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override {
            return Call<std::int64_t>(Rule("Seek"), {offset, origin});
        }
        void SetLength(std::int64_t length) override { Call(Rule("SetLength"), {length}); }
        void Write(const Bytes& buffer, int offset, int count) override {
            Call(Rule("Write"), {buffer, offset, count});
        }

        static void DescribeOnFirstUse(Type& self) { DescribeAdaptor<Adaptor, MemoryStream>(self, "Adapter_Stream"); }

    private:
        static constexpr MethodRule Rule(std::string_view name) {
            return MethodRule::Of("System.IO.MemoryStream.", name);
        }
    };
};

}  // namespace Zarn
