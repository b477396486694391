#pragma once

#include "platform/reflect/interfaces/Exception.h"
#include "script/adaptors/Forwarder.h"

namespace Zarn {

/// For script classes that derive from "System.Exception". When script code raises such an object, the host catches
/// an `Adaptor`.
class Adapter_Exception : public AdaptorRecord<Adapter_Exception, Exception> {
public:
    class Adaptor final : public Exception, public Forwarder {
    public:
        using Forwarder::Forwarder;

        Text ReportedStackTrace() const override { return Get<Text>("StackTrace"); }
        Text Source() const override { return Get<Text>("Source"); }
        Text Message() const override { return Get<Text>("Message"); }
        std::shared_ptr<IDictionary> Data() const override { return Get<std::shared_ptr<IDictionary>>("Data"); }
        Text HelpLink() const override { return Get<Text>("HelpLink"); }
        void set_HelpLink(const Text& link) override { Set("HelpLink", link); }
        std::shared_ptr<Exception> GetBaseException() const override {
            return Call<std::shared_ptr<Exception>>(Rule("GetBaseException"));
        }
        void GetObjectData(const Value& info, const Value& context) const override {
            Call(Rule("GetObjectData"), {info, context});
        }
        Text ToString() const override { return Call<Text>(Rule("ToString")); }

        // These hide the base's: through an `Exception` the host gets that class's own.
        std::shared_ptr<Exception> InnerException() const { return Get<std::shared_ptr<Exception>>("InnerException"); }
        int HResult() const { return Get<int>("HResult"); }
        void set_HResult(int code) { Set("HResult", code); }
        Value TargetSite() const { return Get<Value>("TargetSite"); }
        const Type* GetType() const { return Call<const Type*>(Rule("GetType")); }

        std::string TypeName() const override { return instance().type().name(); }
        std::exception_ptr ToThrowable() const override {
            Adaptor thrown(*this);
            thrown.KeepInstanceAlive();
            thrown.set_what(instance().GetField("Message").ToString());
            return std::make_exception_ptr(std::move(thrown));
        }

        static void DescribeOnFirstUse(Type& self) { DescribeAdaptor<Adaptor, Exception>(self, "Adapter_Exception"); }

    private:
        static constexpr MethodRule Rule(std::string_view name) { return MethodRule::Of("System.Exception.", name); }
    };
};

}  // namespace Zarn
