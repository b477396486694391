#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace Zarn::Platform {

/// The protobuf messages that one domain's scripts can name: those built into the program and those of its module.
class MessageCatalog {
public:
    MessageCatalog();
    ~MessageCatalog();

    /// Parses .proto files, by path, into what `Add` takes. Raises `ModuleError` with the file and line.
    static std::string Compile(const std::map<std::string, std::string>& files);
    void Add(const std::string& descriptors);

    /// An empty message, by its full name or, for one of the module, without its package. Raises `KeyNotFoundError`.
    std::unique_ptr<google::protobuf::Message> Make(const std::string& name);

private:
    struct Pool;

    std::unique_ptr<Pool> m_pool;
};

}  // namespace Zarn::Platform
