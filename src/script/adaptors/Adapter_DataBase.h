#pragma once

#include "content/config/DataBase.h"
#include "script/adaptors/Forwarder.h"

namespace Zarn {

/// For the config tables of script code.
class Adapter_DataBase : public AdaptorRecord<Adapter_DataBase, DataBase> {
public:
    class Adaptor final : public DataBase, public Forwarder {
    public:
        using Forwarder::Forwarder;

        std::string content() const override { return Get<Generic::Text>("content").value_or(""); }
        void set_content(std::string content) override { Set("content", std::move(content)); }
        void Preprocessing() override { Call({"Preprocessing", {{{"Preprocessing"}}}}); }

        static void DescribeOnFirstUse(Type& self) { DescribeAdaptor<Adaptor, DataBase>(self, "Adapter_DataBase"); }
    };
};

}  // namespace Zarn
